#pragma once

#include <QWidget>

/// Shows the content in a popup under `anchor` and returns that popup. Escape or a click elsewhere closes and deletes
/// it.
QWidget *showPopover(QWidget *anchor, QWidget *content);

/// A note that points at a widget from right under it, in the layout, so that it hides neither the widget nor its
/// neighbours. It takes no focus, shows only while the widget does, and goes with it. A click anywhere else dismisses
/// it.
class Callout : public QWidget {
    Q_OBJECT

public:
    Callout(QWidget *anchor, QWidget *content);

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_anchor;
};
