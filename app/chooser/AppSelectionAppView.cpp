/*
 * Draws one application of the chooser with its key hint and reacts to the pointer. The row does
 * not store whether it is highlighted: it compares its offset with the index in the shared
 * selection, and fades when that index changes. Moving the pointer or opening the rule menu sets
 * the index, and a click opens the application. Label and key are painted here, the highlight by
 * the parent beneath them.
 */
#include "app/chooser/AppSelectionAppView.h"

#include "app/chooser/RuleMenu.h"
#include "app/chooser/SymbolButton.h"
#include "platform/text/Localized.h"
#include "ui/theme/Shadow.h"
#include "ui/theme/Theme.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int keySide = 18;
constexpr int keyGap = 6;
/// How far the highlight may grow beyond each side of its row.
constexpr double largestGrowth = 5;

} // namespace

AppSelectionAppView::AppSelectionAppView(AppSelectionPtr selection, int offset, const RowKey &key,
                                         ChooserMetrics metrics, const Property<bool> &reduceAnimation, QWidget *parent)
    : QAbstractButton(parent),
      m_selection(std::move(selection)),
      m_offset(offset),
      m_app(m_selection->apps().at(offset)),
      m_keyHint(key.hint),
      m_metrics(metrics),
      m_reduceAnimation(reduceAnimation),
      m_label(*m_app, {.size = metrics.size}),
      m_highlight(reduceAnimation, [this] { parentWidget()->update(geometry().adjusted(-10, -10, 10, 10)); }) {
    setObjectName(QString("app%1").arg(offset));
    setAccessibleName(m_app->displayName());
    setAccessibleDescription(m_keyHint);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends move events only while a button is held, and hovering would
    // highlight nothing.
    setMouseTracking(true);
    setFixedHeight(std::max(m_label.naturalSize(font()).height(), keySide) + 2 * metrics.rowVerticalPadding());
    if (metrics.showsRuleButton() && RuleMenu::appliesTo(*m_selection))
        addRuleButton();

    // Jumps instead of fading, because a rebuilt list must show its highlighted row at once.
    m_highlight.jumpTo(isHighlighted());
    connect(&m_selection->highlightedIndex(), &Observable::changed, this,
            [this] { m_highlight.fadeTo(isHighlighted()); });
    connect(this, &QAbstractButton::clicked, this, [this] { m_selection->openApp(m_app); });
}

void AppSelectionAppView::addRuleButton() {
    //: Accessible name of the button in a chooser row that offers to create a rule.
    auto *button = new SymbolButton("ellipsis", localized("Create a rule"), keySide, this);
    button->setObjectName(objectName() + "Rules");
    connect(button, &QAbstractButton::clicked, this,
            [this, button] { showRuleMenu(button->mapToGlobal(button->rect().bottomLeft())); });
    m_ruleButton = button;
}

void AppSelectionAppView::showRuleMenu(const QPoint &globalPosition) {
    // Asked again, because a right click gets here even when the row has no rule button.
    if (!RuleMenu::appliesTo(*m_selection))
        return;
    m_selection->highlight(m_offset);
    auto *menu = new RuleMenu(m_selection, m_app, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

QFont AppSelectionAppView::labelFont(bool isHighlighted) const {
    QFont result = font();
    if (isHighlighted && !m_reduceAnimation())
        result.setWeight(QFont::Medium);
    return result;
}

int AppSelectionAppView::keyColumnWidth() const {
    // An empty hint measures 0 + 7 and is raised to 18, an advance of 30 gives 37, and one of 100
    // is held at 64, where the hint is elided on painting.
    return std::clamp(QFontMetrics(Theme::font(TextStyle::caption)).horizontalAdvance(m_keyHint) + 7, keySide, 64);
}

/// The hint stands at its top, and the rule button at its bottom.
QRect AppSelectionAppView::keyColumn() const {
    // With both, the column is 2 * 18 + 2 = 38 high, which leaves 2 pixels between hint and
    // button. One alone is centred in the row.
    const int columnHeight = m_ruleButton && !m_keyHint.isEmpty() ? 2 * keySide + 2 : keySide;
    return {width() - m_metrics.rowPadding() - keyColumnWidth(), (height() - columnHeight) / 2, keyColumnWidth(),
            columnHeight};
}

int AppSelectionAppView::labelWidth() const {
    // Measured in the highlighted font, so that the label still fits when the highlight changes
    // its weight. Of the key column only what exceeds keySide counts: a column of 37 adds 19.
    return m_label.naturalSize(labelFont(true)).width() + keyColumnWidth() - keySide + 1;
}

void AppSelectionAppView::paintHighlight(QPainter &parentPainter) const {
    const double amount = m_highlight.amount();
    if (amount <= 0)
        return;
    // At full amount a row 160 wide and 40 high grows by 4 at the left and right and by 1 above
    // and below; one 300 wide reaches the cap of 5. The frame is in the parent's coordinates, as
    // geometry() is.
    const double dx = amount * std::min(std::round(0.025 * width()), largestGrowth);
    const double dy = amount * std::min(std::floor(0.04 * height()), largestGrowth - 1);
    const QRectF frame = QRectF(geometry()).adjusted(-dx, -dy, dx, dy);
    parentPainter.setOpacity(amount);
    drawShadow(parentPainter, frame, m_metrics.highlightRadius(), 1.5);
    Theme::drawPanel(parentPainter, frame, m_metrics.highlightRadius(),
                     Theme::isDark(palette()) ? palette().window().color().lighter(180) : Theme::card(palette()));
}

void AppSelectionAppView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QRect label = rect().adjusted(m_metrics.rowPadding(), 0, 0, 0);
    // A QRect includes its right edge: with the column at 200 the label ends at pixel 193, and 194
    // to 199 are the gap of 6.
    label.setRight(keyColumn().left() - keyGap - 1);
    m_label.paint(painter, label, labelFont(isHighlighted()), palette());
    if (m_keyHint.isEmpty())
        return;

    const QRect key(keyColumn().topLeft(), QSize(keyColumnWidth(), keySide));
    Theme::drawPanel(painter, key, 4, Theme::shade(palette(), 0.07));
    painter.setFont(Theme::font(TextStyle::caption));
    painter.setPen(Theme::color(isHighlighted() ? Tone::primary : Tone::secondary, palette()));
    painter.drawText(key, Qt::AlignCenter, painter.fontMetrics().elidedText(m_keyHint, Qt::ElideRight, key.width()));
}

void AppSelectionAppView::resizeEvent(QResizeEvent *) {
    if (m_ruleButton)
        m_ruleButton->move(keyColumn().bottomRight() - m_ruleButton->rect().bottomRight());
}

// Not on entering: rows also pass under a resting pointer while the keys scroll the list.
void AppSelectionAppView::mouseMoveEvent(QMouseEvent *event) {
    m_selection->highlight(m_offset);
    QAbstractButton::mouseMoveEvent(event);
}

void AppSelectionAppView::contextMenuEvent(QContextMenuEvent *event) {
    // A menu asked for by key has no pointer position to go by, so it opens at the row's centre.
    showRuleMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center()));
}

// The highlighted row has the focus for the sake of screen readers, but the keys are the whole chooser's.
void AppSelectionAppView::keyPressEvent(QKeyEvent *event) {
    // An ignored key travels up the parents to AppSelectionView, whereas QAbstractButton would
    // press itself on Space and use the arrows to move the focus.
    event->ignore();
}
