/*
 * Paints one link as a centred line that cross-fades to a hint about copying while it is hovered
 * or focused, and on a click hands the whole URL, not the shortened text, to the selection.
 */
#include "app/chooser/AppSelectionURLView.h"

#include "platform/text/Direction.h"
#include "platform/text/Localized.h"
#include "ui/theme/PlainText.h"
#include "ui/theme/Theme.h"

#include <QEvent>
#include <QPainter>

namespace {

/// A "data:" link can be megabytes long, and measuring it would hold up the window.
QString shortened(const QString &text) {
    constexpr int limit = 1000;
    return text.size() > limit ? text.left(limit) + "…" : text;
}

} // namespace

AppSelectionURLView::AppSelectionURLView(const AppSelectionPtr &selection, const URL &url,
                                         const Property<bool> &reduceAnimation, QWidget *parent)
    : QAbstractButton(parent), m_text(shortened(url.displayString())), m_hint(reduceAnimation, [this] { update(); }) {
    setAccessibleName(m_text);
    setToolTip(plainToolTip(m_text));
    setFont(Theme::font(TextStyle::caption));
    setFixedHeight(std::max(16, fontMetrics().height()));
    setFocusPolicy(Qt::NoFocus);
    // Both are captured by value, so nothing here depends on the caller's variables. The line is
    // not deleted during its own click, because AppSelectionView queues the reload that follows a
    // change.
    connect(this, &QAbstractButton::clicked, this, [selection, url] { selection->removeURL(url); });
}

bool AppSelectionURLView::event(QEvent *event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn)
        m_hint.fadeTo(true);
    else if (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut)
        m_hint.fadeTo(false);
    return QAbstractButton::event(event);
}

void AppSelectionURLView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // At an amount of 0.25 the link is drawn with opacity 0.75 and the hint over it with 0.25. At
    // 0 or 1 only one of the two is drawn.
    const auto paintLine = [&](const QString &text, Tone tone, double opacity) {
        if (opacity <= 0)
            return;
        painter.setOpacity(opacity);
        painter.setPen(Theme::color(tone, palette()));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(directionIsolated(text), Qt::ElideRight, width()));
    };
    paintLine(m_text, Tone::secondary, 1 - m_hint.amount());
    //: Shown in the chooser in place of a link while the pointer is over it.
    paintLine(localized("Copy to clipboard (⌘+C)"), Tone::primary, m_hint.amount());
}
