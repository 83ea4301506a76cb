/*
 * Draws buttons, fields, check marks, menu separators, combo boxes and scroll bars as flat rounded
 * panels, and leaves the rest to Fusion through QProxyStyle. The helpers at the top turn an
 * option's state and palette into colours and hand the shapes to Theme::drawPanel(). The style
 * keeps no state of its own, so each result depends on the arguments and on Fusion. Painting and
 * geometry must agree: drawComplexControl() asks subControlRect() where the chevron and the slider
 * lie, and the sizes and insets further down leave room for what the drawing code puts there.
 */
#include "ui/theme/FlatStyle.h"

#include "ui/theme/Symbols.h"
#include "ui/theme/Theme.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {

// True only if every one of the flags is set, so callers combine conditions with a plain "|".
bool has(const QStyleOption *option, QStyle::State flags) {
    return (option->state & flags) == flags;
}

// Qt sets State_KeyboardFocusChange once the focus has moved by keyboard, so a button that was
// merely clicked shows no ring.
bool showsFocus(const QStyleOption *option) {
    return has(option, QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
}

// The cast gives null for options of other types, such as a combo box's, so those are never
// prominent. A true result also proves that the option is a QStyleOptionButton, which
// drawControl() relies on. A disabled default button looks like any other.
bool isProminent(const QStyleOption *option) {
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    return button && button->features.testFlag(QStyleOptionButton::DefaultButton) && has(option, QStyle::State_Enabled);
}

void drawFrame(QPainter &painter, const QStyleOption *option, const QColor &fill, bool focused) {
    const QColor outline = focused ? Theme::color(Tone::accent, option->palette) : Theme::shade(option->palette, 0.17);
    Theme::drawPanel(painter, option->rect, Theme::controlRadius, fill, outline, focused ? 2 : 1);
}

/// How much darker (in the dark: lighter) the pointer makes a control.
double pressure(const QStyleOption *option) {
    // Either flag is enough here, hence no has(). Pressed or checked comes before hovering, so a
    // checked button under the pointer stays at 0.14.
    if (option->state & (QStyle::State_Sunken | QStyle::State_On))
        return 0.14;
    // Both flags are needed: a disabled control does not react to the pointer.
    return has(option, QStyle::State_MouseOver | QStyle::State_Enabled) ? 0.07 : 0;
}

// The shade goes on last, as a translucent layer over either kind of panel. At rest its opacity is
// 0 and it leaves the panel as it was.
void drawButton(QPainter &painter, const QStyleOption *option) {
    if (isProminent(option)) {
        Theme::drawPanel(painter, option->rect, Theme::controlRadius, option->palette.highlight().color());
        // The ring lies on the highlight colour, where the accent would hardly stand out, so it is
        // white. Its radius shrinks by the same 2 pixels as its rectangle, which keeps the corners
        // parallel.
        if (showsFocus(option))
            Theme::drawPanel(painter, option->rect.adjusted(2, 2, -2, -2), Theme::controlRadius - 2, Qt::transparent,
                             Qt::white);
    } else {
        drawFrame(painter, option, option->palette.button().color(), showsFocus(option));
    }
    Theme::drawPanel(painter, option->rect, Theme::controlRadius, Theme::shade(option->palette, pressure(option)));
}

void drawChevron(QPainter &painter, const QRect &area, const QStyleOption *option) {
    const QRect rect = QStyle::alignedRect(option->direction, Qt::AlignCenter, {10, 10}, area);
    symbol("chevron.down")
        .paint(&painter, rect, Qt::AlignCenter, has(option, QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled);
}

// The 16 pixel square matches the indicator sizes in pixelMetric(); change them together.
void drawIndicator(QPainter &painter, const QStyleOption *option, bool isRound) {
    const bool on = has(option, QStyle::State_On);
    const QRectF rect = QStyle::alignedRect(option->direction, Qt::AlignCenter, {16, 16}, option->rect);
    painter.save();
    // The opacity covers panel, outline and mark alike, so no part needs a disabled colour of its
    // own.
    painter.setOpacity(has(option, QStyle::State_Enabled) ? 1 : 0.5);
    // A radius of 8 is half of 16 and makes a circle. The dot of a radio button works the same
    // way: 16 - 5 - 5 leaves 6 pixels, with a radius of 3.
    Theme::drawPanel(painter, rect, isRound ? 8 : 4, option->palette.color(on ? QPalette::Highlight : QPalette::Base),
                     on ? Qt::transparent : Theme::shade(option->palette, 0.35));
    const QColor mark = option->palette.highlightedText().color();
    if (on && isRound)
        Theme::drawPanel(painter, rect.adjusted(5, 5, -5, -5), 3, mark);
    else if (on)
        symbol("checkmark", mark).paint(&painter, rect.toRect().adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const {
    switch (element) {
    case PE_PanelButtonCommand:
        return drawButton(*painter, option);
    // An auto-raised button has no panel, just the shade: nothing at rest, 0.07 * 0.9 = 0.063
    // under the pointer and 0.126 when pressed or checked.
    case PE_PanelButtonTool:
        if (!has(option, State_AutoRaise))
            return drawButton(*painter, option);
        return Theme::drawPanel(*painter, option->rect, Theme::controlRadius,
                                Theme::shade(option->palette, pressure(option) * 0.9));
    // A line width of 0 marks a field without a frame, which gets no panel at all. Unlike a
    // button, a field shows its focus after a click too, so this tests State_HasFocus alone.
    case PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option); frame && frame->lineWidth > 0)
            drawFrame(*painter, option, option->palette.base().color(), has(option, State_HasFocus));
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
    case PE_IndicatorRadioButton:
        return drawIndicator(*painter, option, element == PE_IndicatorRadioButton);
    case PE_IndicatorArrowDown:
        return drawChevron(*painter, option->rect, option);
    case PE_FrameFocusRect:
        // A push button's frame shows it, and an item view's selection.
        if (has(option, State_KeyboardFocusChange) && !has(option, State_Item) &&
            !qobject_cast<const QPushButton *>(widget))
            Theme::drawPanel(*painter, option->rect, 4, Qt::transparent, Theme::color(Tone::accent, option->palette),
                             1.5);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const {
    // A separator with a text is a section title and goes on to Fusion, which draws the text. A
    // bare one is a line of one pixel, 6 pixels short of either end.
    if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        item && element == CE_MenuItem && item->menuItemType == QStyleOptionMenuItem::Separator && item->text.isEmpty())
        return painter->fillRect(option->rect.left() + 6, option->rect.center().y(), option->rect.width() - 12, 1,
                                 Theme::separator(option->palette));
    if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        tool && element == CE_ToolButtonLabel && tool->toolButtonStyle != Qt::ToolButtonIconOnly) {
        // The option is const, so a copy carries the smaller rectangle: 4 pixels less above and 3
        // below when the text is under the icon, otherwise 4 less at the left.
        QStyleOptionToolButton padded = *tool;
        padded.rect -=
            tool->toolButtonStyle == Qt::ToolButtonTextUnderIcon ? QMargins(0, 4, 0, 3) : QMargins(4, 0, 0, 0);
        return QProxyStyle::drawControl(element, &padded, painter, widget);
    }
    if (element != CE_PushButtonLabel || !isProminent(option))
        return QProxyStyle::drawControl(element, option, painter, widget);
    // isProminent() has already made this cast succeed, so the pointer is not null. The text must
    // change colour because drawButton() fills the panel with the highlight.
    QStyleOptionButton label = *qstyleoption_cast<const QStyleOptionButton *>(option);
    label.palette.setColor(QPalette::ButtonText, option->palette.highlightedText().color());
    // Fusion would paint the icon in its usual colours. Rendering it beforehand in Selected mode
    // makes a symbol with a tone take the highlighted text colour; the pixel ratio keeps it sharp.
    if (!label.icon.isNull())
        label.icon = label.icon.pixmap(label.iconSize, painter->device()->devicePixelRatio(), QIcon::Selected);
    QProxyStyle::drawControl(element, &label, painter, widget);
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                   const QWidget *widget) const {
    if (control == CC_ComboBox) {
        drawButton(*painter, option);
        drawChevron(*painter, subControlRect(control, option, SC_ComboBoxArrow, widget), option);
    } else if (control == CC_ScrollBar) {
        // Of the bar's 10 pixels across, 6 remain for the slider, and a radius of 3 rounds its
        // ends fully. Groove and pages are left unpainted.
        const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(2, 2, -2, -2);
        // The opacity is 0.25 at rest, 0.39 under the pointer and 0.53 when pressed.
        Theme::drawPanel(*painter, slider, 3, Theme::shade(option->palette, 0.25 + 2 * pressure(option)));
    } else {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const {
    const QSize fusion = QProxyStyle::sizeFromContents(type, option, size, widget);
    // The minimum height follows the font: a font 17 pixels high gives at least 29. For a line
    // edit, 8 of the 10 extra pixels go to the insets of subElementRect(). Other widgets that ask
    // for a line edit's size keep Fusion's.
    if (type == CT_PushButton || type == CT_ComboBox ||
        (type == CT_LineEdit && qobject_cast<const QLineEdit *>(widget)))
        return {fusion.width() + 10, std::max(fusion.height(), option->fontMetrics.height() + 12)};
    if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option); item && type == CT_MenuItem)
        return fusion + QSize(0, item->menuItemType == QStyleOptionMenuItem::Separator ? 6 : 4);
    return fusion;
}

QRect FlatStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const {
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    // Keeps the text 4 pixels further from the rounded frame; a field without a frame has nothing
    // to keep clear of.
    return element == SE_LineEditContents && frame && frame->lineWidth > 0 ? rect.adjusted(4, 0, -4, 0) : rect;
}

QRect FlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                const QWidget *widget) const {
    // The 20 pixels at the end are for the arrow. A box 120 pixels wide leaves 92 for its text,
    // and visualRect() swaps the sides in right-to-left layouts.
    if (control == CC_ComboBox && part == SC_ComboBoxEditField)
        return visualRect(option->direction, option->rect, option->rect.adjusted(8, 2, -20, -2));
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, part, widget);

    // No arrow buttons: the groove is the whole bar.
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int total = horizontal ? bar->rect.width() : bar->rect.height();
    // Computed in 64 bits because the difference of two int limits can overflow an int. At least
    // 1, since it is a divisor below and an empty bar without a page step would give 0.
    const qint64 range = std::max<qint64>(qint64(bar->maximum) - bar->minimum + bar->pageStep, 1);
    // With 300 pixels, values 0 to 900 and a page of 100, the slider is 300 * 100 / 1000 = 30
    // long. A page of 50 would give 15, so the minimum of 28 applies. The outer min() keeps the
    // slider within a bar shorter than that.
    const int length = std::min(total, std::max(int(qint64(total) * bar->pageStep / range), 28));
    // The slider moves over what its own length leaves free: in the example 270 pixels, so
    // position 450 starts at 135.
    const int start =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, total - length, bar->upsideDown);
    // Takes distances along the bar. A vertical span fills the whole width, so mirroring does not
    // move it.
    const auto span = [&](int from, int to) {
        const QRect rect =
            horizontal ? QRect(from, 0, to - from, bar->rect.height()) : QRect(0, from, bar->rect.width(), to - from);
        return visualRect(bar->direction, bar->rect, rect);
    };
    // Sub page, slider and add page share their borders and together fill the groove. Other parts,
    // such as the arrow buttons, get an empty rectangle.
    switch (part) {
    case SC_ScrollBarGroove:
        return span(0, total);
    case SC_ScrollBarSubPage:
        return span(0, start);
    case SC_ScrollBarSlider:
        return span(start, start + length);
    case SC_ScrollBarAddPage:
        return span(start + length, total);
    default:
        return {};
    }
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
    switch (metric) {
    // The slider's inset and radius in drawComplexControl() are made for this width.
    case PM_ScrollBarExtent:
        return 10;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 16;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *data) const {
    if (hint == SH_DialogButtonLayout)
        return QDialogButtonBox::GnomeLayout;
    // In turn: no icons on dialog buttons, no etched copy behind disabled text, and no activation
    // of items by a single click.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons || hint == SH_EtchDisabledText ||
        hint == SH_ItemView_ActivateItemOnSingleClick)
        return false;
    // A long menu scrolls rather than growing columns across the screen.
    if (hint == SH_Menu_Scrollable)
        return true;
    return QProxyStyle::styleHint(hint, option, widget, data);
}
