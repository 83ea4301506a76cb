#include "ui/browsers/BrowserTile.h"

#include "core/model/NadrixHandlerApp.h"
#include "ui/theme/PlainText.h"
#include "ui/theme/Theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int padding = 6;

} // namespace

BrowserTile::BrowserTile(const NadrixHandlerApp &app, AppSelectionDialogSize iconSize, int side)
    : m_oneLine(app, {.size = iconSize, .isLabelHorizontal = true, .isIconHorizontal = false}),
      m_stacked(app, {.size = iconSize, .isLabelHorizontal = false, .isIconHorizontal = false}),
      m_wrapped(app, {.size = iconSize, .isLabelHorizontal = false, .isIconHorizontal = false, .nameLines = 2}) {
    setAccessibleName(app.displayName());
    setToolTip(plainToolTip(app.displayName()));
    setFixedSize(side, side);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void BrowserTile::setNumber(int number) {
    m_number = QString::number(number);
    update();
}

void BrowserTile::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QColor fill = Theme::shade(palette(), isDown() ? 0.17 : underMouse() ? 0.12 : 0.07);
    const QColor ring = hasFocus() ? palette().highlight().color() : Qt::transparent;
    Theme::drawPanel(painter, rect(), Theme::controlRadius, fill, ring, 2);
    paintLabel(painter);
    painter.setFont(Theme::font(TextStyle::caption));
    painter.setPen(Theme::shade(palette(), 0.6));
    painter.drawText(rect().adjusted(0, padding - 1, -padding - 1, 0), Qt::AlignTop | Qt::AlignRight, m_number);
}

void BrowserTile::paintLabel(QPainter &painter) const {
    // The profile tells two tiles of one browser apart, so it moves below the name rather than being cut short; and a
    // long name takes a second line where the tile has room for it.
    const int room = width() - 2 * padding;
    const QSize oneLine = m_oneLine.naturalSize(font());
    const AppLabelArtwork *label = &m_oneLine;
    int labelHeight = oneLine.height();
    if (oneLine.width() > room) {
        labelHeight = m_wrapped.sizeThatFits(font(), room).height();
        if (labelHeight > height() - padding) {
            label = &m_stacked;
            labelHeight = m_stacked.sizeThatFits(font(), room).height();
        } else {
            label = &m_wrapped;
        }
    }
    // The icons of a row stand level, unless a label needs the room above.
    const int top =
        std::clamp((height() - oneLine.height()) / 2 - padding, 0, std::max(0, height() - padding / 2 - labelHeight));
    label->paint(painter, {padding, top, room, labelHeight}, font(), palette());
}

void BrowserTile::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    event->setAccepted(key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
    if (event->isAccepted() && !event->isAutoRepeat())
        click();
}
