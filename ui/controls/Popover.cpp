/*
 * Shows content beside an anchor widget in two ways. showPopover() opens a separate popup window
 * placed by screen coordinates. Callout inserts itself into a layout below its anchor and paints a
 * bubble with an arrow; its event filter follows the anchor's visibility and reports clicks
 * elsewhere through dismissed(), leaving what happens next to the receiver.
 */
#include "ui/controls/Popover.h"

#include "ui/controls/Stack.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace {

/// Around the bubble, for its shadow.
constexpr int rim = 9;
constexpr int arrowHeight = 8;

} // namespace

QWidget *showPopover(QWidget *anchor, QWidget *content) {
    auto *popup = new QFrame(anchor, Qt::Popup);
    popup->setObjectName("popover");
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    layOut(popup, Qt::Vertical, {content}, 0, {14, 14, 14, 14});
    // The placing below reads the width and height, so the popup needs its final size before it is
    // shown.
    popup->adjustSize();

    const QRect screen = anchor->screen()->availableGeometry();
    const QRect target(anchor->mapToGlobal(QPoint()), anchor->size());
    // Centred under the anchor, then kept on the screen. With a right edge of 1919, an anchor
    // centre of 1900 and a width of 300, 1750 is cut to 1619. The left edge is applied last and
    // wins if the popup is too wide.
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

Callout::Callout(QWidget *anchor, QWidget *content) : m_anchor(anchor) {
    // Keeps a click on the note from passing on to the widgets behind it.
    setAttribute(Qt::WA_NoMousePropagation);
    // Adding the rim to every side gives 21, 27, 17 and 21 pixels, so the content clears both the
    // shadow and the arrow.
    layOut(this, Qt::Vertical, {content}, 0, QMargins(12, 10 + arrowHeight, 8, 12) + rim);
    hide();
    // Under the first ancestor of the anchor that stands in a column across the window: in a column that is itself a
    // part of a row, it would widen that part and push aside the rest of the row.
    const auto standsInRow = [](QWidget *widget) {
        auto *row = widget->parentWidget() ? qobject_cast<QBoxLayout *>(widget->parentWidget()->layout()) : nullptr;
        return row && row->direction() == QBoxLayout::LeftToRight && row->indexOf(widget) >= 0;
    };
    // For a button in a row that stands in a column, the button itself fails the test and the row
    // passes, so the note goes under the whole row. If no ancestor passes, the note stays without
    // a parent and hidden.
    for (QWidget *row = anchor; row->parentWidget(); row = row->parentWidget()) {
        auto *column = qobject_cast<QBoxLayout *>(row->parentWidget()->layout());
        if (column && column->direction() == QBoxLayout::TopToBottom && column->indexOf(row) >= 0 &&
            !standsInRow(row->parentWidget())) {
            column->insertWidget(column->indexOf(row) + 1, this);
            break;
        }
    }
    // The anchor's events arrive through both filters. That does no harm, as setting the same
    // visibility twice changes nothing.
    anchor->installEventFilter(this);
    qApp->installEventFilter(this);
    connect(anchor, &QObject::destroyed, this, [this] {
        // Cleared at once, because events and painting may still come before the deferred
        // deletion.
        m_anchor = nullptr;
        deleteLater();
    });
    setVisible(parentWidget() && anchor->isVisible());
}

bool Callout::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (watched == m_anchor && (type == QEvent::Show || type == QEvent::Hide))
        setVisible(parentWidget() && type == QEvent::Show);
    if (type == QEvent::MouseButtonPress && isVisible()) {
        // Using the control that it explains is no reason to go.
        const auto isWithin = [pressed = qobject_cast<QWidget *>(watched)](const QWidget *part) {
            return part && (pressed == part || part->isAncestorOf(pressed));
        };
        // Only presses in the note's own window count, so one in a menu or another window does not
        // dismiss it.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == window() && !isWithin(this) &&
            !isWithin(m_anchor))
            QTimer::singleShot(0, this, &Callout::dismissed);
    }
    return false;
}

void Callout::paintEvent(QPaintEvent *) {
    const QRectF body = QRectF(rect()).adjusted(rim + 0.5, rim + arrowHeight + 0.5, -rim - 0.5, -rim - 0.5);
    // Up at the middle of the anchor.
    const int anchorMiddle = m_anchor ? mapFromGlobal(m_anchor->mapToGlobal(m_anchor->rect().center())).x() : 0;
    // The tip stays 31 pixels from either side, so the arrow, 10 pixels wide each way, keeps clear
    // of the rounded corners.
    const QPointF tip(std::clamp(anchorMiddle, 3 * rim + 4, width() - 3 * rim - 4), rim + 1);
    // The base lies one pixel inside the body, so the two shapes overlap and unite into one
    // outline.
    const double base = body.top() + 1;
    QPainterPath outline, arrow;
    outline.addRoundedRect(body, Theme::cornerRadius + 2, Theme::cornerRadius + 2);
    arrow.addPolygon(QPolygonF({{tip.x() - 10.0, base}, tip, {tip.x() + 10.0, base}}));
    outline = outline.united(arrow);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Six faint strokes overlap most near the outline, which makes the shadow fade outwards. The
    // widest reaches 6 pixels, or 8 below with the offset, and so fits within the rim of 9.
    for (int blur = 2; blur <= 12; blur += 2)
        painter.strokePath(outline.translated(0, 2),
                           QPen(QColor(0, 0, 0, 7), blur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setPen(Theme::shade(palette(), 0.2));
    painter.setBrush(palette().button());
    painter.drawPath(outline);
}
