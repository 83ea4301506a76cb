#pragma once

#include <QWidget>

#include <optional>

/// A borderless window that shows one rounded panel, which can be dragged by its ground. With a compositor the panel
/// has smooth corners and a shadow; without one, the window is cut to the panel's shape.
class PanelWindow : public QWidget {
public:
    explicit PanelWindow(Qt::WindowFlags flags);

    /// In screen coordinates, without the shadow.
    QRect panelGeometry() const { return m_panel.translated(geometry().topLeft()); }

protected:
    /// The child that fills the panel from its next placing on.
    void setContent(QWidget *content, double cornerRadius);
    /// Puts the panel as near to `panel` as `visibleFrame` allows.
    void placePanel(const QRect &panel, const QRect &visibleFrame);
    /// The user has dragged the panel and let go.
    virtual void panelMoved() {}

    /// The part that panels leave free of the screen at this point, or else of the primary screen.
    static QRect visibleFrameAt(const QPoint &point);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_content = nullptr;
    double m_cornerRadius = 0;
    QRect m_panel;
    bool m_isComposited = false;
    /// Where in the panel the pointer holds it.
    std::optional<QPoint> m_grip;
};
