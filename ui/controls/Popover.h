#pragma once

#include <QWidget>

/// Shows the content in a popup under `anchor` and returns that popup. Escape or a click elsewhere closes and deletes
/// it.
QWidget *showPopover(QWidget *anchor, QWidget *content);

/// A note that points at a widget from within its window. It takes no focus, follows the widget as the window
/// scrolls, and shows only while that widget is in view. It goes with its anchor.
class Callout : public QWidget {
    Q_OBJECT

public:
    Callout(QWidget *anchor, QWidget *content);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QWidget *m_anchor;
    QPoint m_tip;
    bool m_isPlacing = false;
};
