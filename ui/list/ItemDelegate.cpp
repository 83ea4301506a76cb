/*
 * Paints list rows and provides the field for editing one. paint() looks up the item, draws the
 * ground, and then lets a RowPainter hand out the width piece by piece. Each piece shrinks the
 * room for those after it, so the order of the calls decides what gets elided when space is short.
 */
#include "ui/list/ItemDelegate.h"

#include "platform/text/Direction.h"

#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int iconSide = 16;
constexpr int gap = 7;

/// Draws pieces of a row from either end into the room that is left.
struct RowPainter {
    QPainter &painter;
    const QStyleOptionViewItem &option;
    QRect room;
    bool isHighlighted;

    // Cuts a piece off one end of the room, together with a gap. From a room of 0 to 99, taking 16
    // at the left gives 0 to 15 and leaves 23 to 99; at the right it gives 84 to 99 and leaves 0
    // to 76. The room is kept in left-to-right coordinates, and only the returned piece is
    // mirrored.
    QRect take(int width, Qt::Alignment side) {
        width = std::clamp(width, 0, std::max(room.width(), 0));
        const QRect piece(side == Qt::AlignLeft ? room.left() : room.right() + 1 - width, room.top(), width,
                          room.height());
        side == Qt::AlignLeft ? room.setLeft(piece.right() + 1 + gap) : room.setRight(piece.left() - 1 - gap);
        return QStyle::visualRect(option.direction, option.rect, piece);
    }

    void icon(const QIcon &icon, Qt::Alignment side = Qt::AlignLeft) {
        if (icon.isNull())
            return;
        const QRect rect =
            QStyle::alignedRect(option.direction, Qt::AlignCenter, {iconSide, iconSide}, take(iconSide, side));
        // A symbol has no sizes of its own, and turns white; a picture would be tinted.
        icon.paint(&painter, rect, Qt::AlignCenter,
                   isHighlighted && icon.availableSizes().isEmpty() ? QIcon::Selected : QIcon::Normal);
    }

    void text(const QString &text, const QFont &font, Tone tone, Qt::Alignment side = Qt::AlignLeft) {
        if (text.isEmpty())
            return;
        const QFontMetrics metrics(font);
        const QString shown = metrics.elidedText(directionIsolated(text), Qt::ElideMiddle, room.width());
        painter.setFont(font);
        painter.setPen(isHighlighted ? option.palette.highlightedText().color() : Theme::color(tone, option.palette));
        painter.drawText(take(metrics.horizontalAdvance(shown) + 1, side), Qt::AlignVCenter | Qt::TextSingleLine,
                         shown);
    }

    // Draws the prefix in what the title leaves over, so the prefix is shortened first. The 2
    // covers the extra pixel that text() takes for each of the two: with room for 200 and a title
    // of 120, the prefix gets 78.
    void prefix(const QString &prefix, const QFont &font, int reserved) {
        const QString shown = QFontMetrics(font).elidedText(prefix, Qt::ElideMiddle, room.width() - reserved - 2);
        if (shown.isEmpty())
            return;
        text(shown, font, Tone::secondary);
        // Takes back the gap, so that the title follows the prefix directly.
        room.setLeft(room.left() - gap);
    }
};

} // namespace

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const ListItem &item = m_lookup(index);
    const bool isSelected = option.state & QStyle::State_Selected;
    // A selection is drawn in the highlight colour only while the list has the focus, and in a
    // faint shade otherwise.
    const bool isHighlighted = isSelected && option.widget->hasFocus();
    const bool isCurrent =
        (option.state & QStyle::State_HasFocus) && option.widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
    const bool isStriped = m_look == ItemList::Look::table && index.row() % 2 && !item.isHeader;
    const QColor ground = isHighlighted ? option.palette.highlight().color()
                                        : Theme::shade(option.palette, isSelected  ? 0.12
                                                                       : isStriped ? 0.035
                                                                                   : 0);
    Theme::drawPanel(*painter, option.rect, Theme::controlRadius - 1, ground,
                     isCurrent && !isSelected ? Theme::color(Tone::accent, option.palette) : Qt::transparent);

    // A header cannot be selected, which must not make it look disabled.
    QStyleOptionViewItem look = option;
    if (option.widget->isEnabled())
        look.palette.setCurrentColorGroup(QPalette::Active);
    RowPainter row{*painter, look, option.rect.adjusted(gap, 0, -gap, 0), isHighlighted};
    QFont font = option.font;
    if (item.isHeader) {
        font = Theme::font(TextStyle::caption);
        font.setWeight(QFont::DemiBold);
        // Lowers the header's text, which is centred in the remaining room, by about 3 pixels.
        row.room.setTop(row.room.top() + 6);
        return row.text(item.title, font, Tone::secondary);
    }
    // Trailing marks come before the title, so that a long title cannot push them out. The first
    // mark ends up outermost, and its icon stands before its text.
    for (const ListMark &mark : item.trailingMarks) {
        row.text(mark.text, font, mark.tone, Qt::AlignRight);
        row.icon(mark.icon, Qt::AlignRight);
    }
    for (const ListMark &mark : item.leadingMarks) {
        row.icon(mark.icon);
        row.text(mark.text, font, mark.tone);
    }
    row.icon(item.icon);
    row.prefix(item.prefix, font, option.fontMetrics.horizontalAdvance(item.title));
    // Set only now, so that the marks and the prefix are not struck through. The subtitle uses the
    // untouched font of the option.
    font.setStrikeOut(item.isStruckThrough);
    row.text(item.title, font, Tone::primary);
    row.text(item.subtitle, option.font, Tone::secondary);
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
    return {0, rowHeight(option.fontMetrics)};
}

QWidget *ItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const {
    // The parent is the list's viewport, so the list is one level further up.
    const QWidget *list = parent->parentWidget();
    return named(new QLineEdit(parent), list->objectName() + ".field", list->accessibleName());
}

void ItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &) const {
    editor->setGeometry(option.rect);
}
