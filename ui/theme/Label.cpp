#include "ui/theme/Label.h"

#include "platform/text/Direction.h"

#include "ui/theme/PlainText.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

Label::Label(const QString &text, TextStyle style, Tone tone) : m_tone(tone) {
    setTextFormat(Qt::PlainText);
    if (style != TextStyle::body)
        setFont(Theme::font(style));
    setTone(tone);
    setText(text);
}

Label *Label::wrapping() {
    setWordWrap(true);
    return this;
}

Label *Label::eliding(Qt::TextElideMode mode) {
    m_elideMode = mode;
    updateGeometry();
    return this;
}

Label *Label::selectable() {
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    return this;
}

Label *Label::centered() {
    setAlignment(Qt::AlignCenter);
    return this;
}

Label *Label::named(const QString &objectName) {
    setObjectName(objectName);
    return this;
}

void Label::setText(const QString &text) {
    m_text = text;
    updateShownText();
    updateGeometry();
}

void Label::setTone(Tone tone) {
    m_tone = tone;
    QPalette colors = palette();
    colors.setCurrentColorGroup(QPalette::Active);
    const QColor color = Theme::color(tone, colors);
    if (colors.windowText().color() == color)
        return;
    colors.setColor(QPalette::Active, QPalette::WindowText, color);
    colors.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(colors);
}

QSize Label::sizeHint() const {
    if (m_elideMode == Qt::ElideNone)
        return QLabel::sizeHint();
    return {fontMetrics().horizontalAdvance(m_text.left(1000)) + 2, fontMetrics().height()};
}

QSize Label::minimumSizeHint() const {
    // A long word, such as a link, must not widen its window.
    const QSize size = m_elideMode == Qt::ElideNone ? QLabel::minimumSizeHint() : sizeHint();
    return m_elideMode == Qt::ElideNone && !wordWrap() ? size : QSize(std::min(size.width(), 48), size.height());
}

void Label::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange)
        setTone(m_tone);
    QLabel::changeEvent(event);
}

void Label::focusInEvent(QFocusEvent *event) {
    QLabel::focusInEvent(event);
    // Tab goes straight to the first link, or Shift+Tab to the last; otherwise it stops once where nothing shows.
    const Qt::FocusReason reason = event->reason();
    if (textInteractionFlags() & Qt::LinksAccessibleByKeyboard &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
        QLabel::focusNextPrevChild(reason == Qt::TabFocusReason);
}

bool Label::focusNextPrevChild(bool next) {
    const int from = hasSelectedText() ? selectionStart() : -1;
    if (!QLabel::focusNextPrevChild(next) || !hasFocus())
        return !hasFocus();
    // Backwards from its only link, the text's own walk finds that link again, and the focus would never leave it.
    const int to = hasSelectedText() ? selectionStart() : -1;
    if (from < 0 || (next ? to > from : to < from))
        return true;
    return QFrame::focusNextPrevChild(next);
}

void Label::resizeEvent(QResizeEvent *event) {
    QLabel::resizeEvent(event);
    updateShownText();
}

void Label::updateShownText() {
    // Plain text, often from outside: a name in it must not turn round the words of the rest.
    const QString whole = directionIsolated(m_text);
    if (m_elideMode == Qt::ElideNone)
        return QLabel::setText(whole);
    QLabel::setText(fontMetrics().elidedText(whole, m_elideMode, width()));
    setToolTip(text() == whole ? QString() : plainToolTip(m_text));
}

IconView::IconView(QIcon icon, int side) : m_icon(std::move(icon)) {
    setFixedSize(side, side);
}

void IconView::setIcon(const QIcon &icon) {
    m_icon = icon;
    update();
}

void IconView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_icon.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}
