#include "ui/controls/Popover.h"

#include "ui/controls/Stack.h"
#include "ui/theme/Theme.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int calloutWidth = 380;
/// Around the bubble, for its arrow and its shadow.
constexpr int rim = 9;

/// The part of a widget that no ancestor cuts off, in the coordinates of its window.
QRect partInView(const QWidget *widget, const QRect &part) {
    QRect rect(widget->mapTo(widget->window(), part.topLeft()), part.size());
    for (const QWidget *outer = widget; !outer->isWindow();) {
        outer = outer->parentWidget();
        rect &= QRect(outer->mapTo(widget->window(), QPoint()), outer->size());
    }
    return rect;
}

} // namespace

QWidget *showPopover(QWidget *anchor, QWidget *content) {
    auto *popup = new QFrame(anchor, Qt::Popup);
    popup->setObjectName("popover");
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    layOut(popup, Qt::Vertical, {content}, 0, {14, 14, 14, 14});
    popup->adjustSize();

    const QRect screen = anchor->screen()->availableGeometry();
    const QRect target(anchor->mapToGlobal(QPoint()), anchor->size());
    const int x =
        std::max(screen.left(), std::min(target.center().x() - popup->width() / 2, screen.right() - popup->width()));
    const bool fitsBelow = target.bottom() + 4 + popup->height() <= screen.bottom();
    popup->move(x, fitsBelow ? target.bottom() + 4 : target.top() - 4 - popup->height());
    popup->show();
    for (QWidget *control : content->findChildren<QWidget *>()) {
        if (control->focusPolicy() & Qt::TabFocus) {
            control->setFocus();
            break;
        }
    }
    return popup;
}

Callout::Callout(QWidget *anchor, QWidget *content) : QWidget(anchor->window()), m_anchor(anchor) {
    setAttribute(Qt::WA_NoMousePropagation);
    layOut(this, Qt::Vertical, {content}, 0, QMargins(12, 10, 8, 12) + rim);
    hide();
    for (QWidget *watched = anchor; watched; watched = watched->isWindow() ? nullptr : watched->parentWidget())
        watched->installEventFilter(this);
    connect(anchor, &QObject::destroyed, this, [this] {
        m_anchor = nullptr;
        deleteLater();
    });
    place();
}

bool Callout::eventFilter(QObject *, QEvent *event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) &&
        !std::exchange(m_isPlacing, true))
        QTimer::singleShot(0, this, &Callout::place);
    return false;
}

void Callout::place() {
    m_isPlacing = false;
    const QRect target = m_anchor && m_anchor->isVisible() ? partInView(m_anchor, m_anchor->rect()) : QRect();
    if (target.isEmpty())
        return hide();

    const int wide = std::min(calloutWidth, parentWidget()->width());
    const int high = heightForWidth(wide);
    const int x = std::clamp(target.center().x() - wide / 2, 0, parentWidget()->width() - wide);
    const bool isBelow = target.bottom() + high <= parentWidget()->height() || target.top() < high;
    setGeometry(x, isBelow ? std::min(target.bottom(), parentWidget()->height() - high) : target.top() - high, wide,
                high);
    m_tip = {std::clamp(target.center().x() - x, 3 * rim + 4, wide - 3 * rim - 4), isBelow ? 1 : high - 1};
    update();
    raise();
    show();
}

void Callout::paintEvent(QPaintEvent *) {
    const QRectF body = QRectF(rect()).adjusted(rim + 0.5, rim + 0.5, -rim - 0.5, -rim - 0.5);
    const double base = m_tip.y() < rim ? body.top() + 1 : body.bottom() - 1;
    QPainterPath outline, arrow;
    outline.addRoundedRect(body, Theme::cornerRadius + 2, Theme::cornerRadius + 2);
    arrow.addPolygon(QPolygonF({{m_tip.x() - 10.0, base}, m_tip, {m_tip.x() + 10.0, base}}));
    outline = outline.united(arrow);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int blur = 2; blur <= 12; blur += 2)
        painter.strokePath(outline.translated(0, 2),
                           QPen(QColor(0, 0, 0, 7), blur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setPen(Theme::shade(palette(), 0.2));
    painter.setBrush(palette().button());
    painter.drawPath(outline);
}
