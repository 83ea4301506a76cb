/*
 * Places a rounded panel inside a frameless window, paints its ground and lets the user drag it. A
 * subclass hands over its child with setContent() and then calls placePanel(), which sets the
 * window's geometry, the panel's place in it and the mask. Painting and dragging read those, and
 * each drag step goes back through placePanel().
 */
#include "ui/windows/PanelWindow.h"

#include "platform/display/DisplayServer.h"
#include "ui/theme/Shadow.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int shadowBlur = 8;

QRegion roundedRegion(const QSize &size, double radius) {
    QImage shape(size, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    Theme::drawPanel(painter, shape.rect(), radius, Qt::black);
    painter.end();
    return QBitmap::fromImage(shape.createAlphaMask());
}

// Shrinks first, then moves: a rectangle wider than the bounds would give std::clamp an upper
// limit below the lower one, which is undefined. With bounds from 0 to 1919 and a width of 300, x
// ends at most at 1620.
QRect keptWithin(QRect rect, const QRect &bounds) {
    if (!bounds.isValid())
        return rect;
    rect.setSize(rect.size().boundedTo(bounds.size()));
    rect.moveTo(std::clamp(rect.x(), bounds.left(), bounds.right() + 1 - rect.width()),
                std::clamp(rect.y(), bounds.top(), bounds.bottom() + 1 - rect.height()));
    return rect;
}

} // namespace

PanelWindow::PanelWindow(Qt::WindowFlags flags) : QWidget(nullptr, flags | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void PanelWindow::setContent(QWidget *content, double cornerRadius) {
    m_content = content;
    m_cornerRadius = cornerRadius;
}

// Needs setContent() first, since the child is resized here. The compositor is asked each time, so
// the look can change between placings.
void PanelWindow::placePanel(const QRect &panel, const QRect &visibleFrame) {
    m_isComposited = DisplayServer::hasCompositor();
    const QRect placed = keptWithin(panel, visibleFrame);
    QRect frame = placed + (QMargins() + (m_isComposited ? 2 * shadowBlur : 0));
    // A window manager would push the whole window back, so the shadow gives way at the edges.
    if (visibleFrame.isValid())
        frame &= visibleFrame;
    setFixedSize(frame.size());
    setGeometry(frame);
    // From screen to window coordinates. A panel at x = 5 on a screen starting at 0 has its frame
    // cut from -11 to 0, so it sits at 5 instead of 16.
    m_panel = placed.translated(-frame.topLeft());
    m_content->setGeometry(m_panel);
    // An empty region removes an earlier mask.
    setMask(m_isComposited ? QRegion() : roundedRegion(m_panel.size(), m_cornerRadius));
    update();
}

QRect PanelWindow::visibleFrameAt(const QPoint &point) {
    const QScreen *screen = QGuiApplication::screenAt(point);
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

void PanelWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (m_isComposited)
        drawShadow(painter, m_panel.adjusted(0, shadowBlur / 2, 0, 0), m_cornerRadius, shadowBlur, 0.4);
    else
        painter.fillRect(rect(), palette().window());
    Theme::drawPanel(painter, m_panel, m_cornerRadius, palette().window().color());
    Theme::drawPanel(painter, m_panel, m_cornerRadius, Qt::transparent,
                     Theme::shade(palette(), m_isComposited ? 0.16 : 0.28));
}

void PanelWindow::mousePressEvent(QMouseEvent *event) {
    const QPoint position = event->position().toPoint();
    // The shadow lies outside the panel and gives no grip.
    if (event->button() == Qt::LeftButton && m_panel.contains(position))
        m_grip = position - m_panel.topLeft();
}

void PanelWindow::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pointer = event->globalPosition().toPoint();
    if (m_grip && event->buttons().testFlag(Qt::LeftButton))
        placePanel({pointer - *m_grip, m_panel.size()}, visibleFrameAt(pointer));
}

void PanelWindow::mouseReleaseEvent(QMouseEvent *) {
    // Clears the grip before the call. A click without movement reports too.
    if (std::exchange(m_grip, std::nullopt))
        panelMoved();
}
