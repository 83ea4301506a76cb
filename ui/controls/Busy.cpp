/*
 * Covers a view with an animated indicator while a condition holds. busyWhen() creates the
 * indicator as a child of the view and binds it to two independent sources: the condition shows or
 * hides it, and the optional percentage chooses between a turning arc and a filling ring. Showing
 * and hiding also start and stop the animation, whose ticks drive the repaints.
 */
#include "ui/controls/Busy.h"

#include "platform/text/Localized.h"
#include "ui/controls/Modifiers.h"
#include "ui/theme/Theme.h"

#include <QVariantAnimation>

namespace {

class Spinner : public QWidget {
public:
    explicit Spinner(QWidget *view) : m_view(view) {
        named(this, "busy", localized("Working…"));
        m_turn.setStartValue(0);
        m_turn.setEndValue(360);
        m_turn.setDuration(900);
        m_turn.setLoopCount(-1);
        connect(&m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        setParent(view);
        setFixedSize(56, 56);
        // Hidden explicitly, or it would appear together with the view.
        hide();
        onEvent(view, QEvent::Resize, this, [this] { move(m_view->rect().center() - rect().center()); });
    }

    void setPercentDone(std::optional<int> percent) {
        m_percent = percent;
        //: Accessible name of a ring that fills up while a long step runs. %@ is how many percent of it are done.
        setAccessibleName(percent ? localized("Working… %@%%", *percent) : localized("Working…"));
        update();
    }

    void setBusy(bool isBusy) {
        // isHidden() and not isVisible(), which is also false while the window is not yet shown.
        if (isBusy == !isHidden())
            return;
        // Taken before the view is disabled, since disabling moves the focus away.
        if (isBusy)
            m_focused = m_view->isAncestorOf(window()->focusWidget()) ? window()->focusWidget() : nullptr;
        setVisible(isBusy);
        raise();
        m_view->setEnabled(!isBusy);
        if (!isBusy && m_focused && m_focused->isVisible())
            m_focused->setFocus();
    }

private:
    void showEvent(QShowEvent *) override { m_turn.start(); }
    void hideEvent(QHideEvent *) override { m_turn.stop(); }

    void paintEvent(QPaintEvent *) override {
        // Work that is over at once would only make it flash.
        if (m_turn.currentTime() < 150)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The spinner is disabled along with its parent, so its own palette() would give the
        // disabled colours.
        const QColor accent = Theme::color(Tone::accent, QApplication::palette());
        if (!m_percent) {
            painter.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
            // Angles are in sixteenths of a degree and positive ones run counterclockwise; the
            // minus makes the arc turn clockwise.
            painter.drawArc(rect() - QMargins(15, 15, 15, 15), -16 * m_turn.currentValue().toInt(), 16 * 270);
            return;
        }
        // Clockwise from the top, over a track that shows the whole, with the number inside.
        const QRect ring = rect() - QMargins(4, 4, 4, 4);
        const int percent = std::clamp(*m_percent, 0, 100);
        painter.setPen(QPen(Theme::color(Tone::tertiary, QApplication::palette()), 3));
        painter.drawEllipse(ring);
        painter.setPen(QPen(accent, 3, Qt::SolidLine, Qt::FlatCap));
        // At 25 percent the span is -1440 sixteenths, a quarter turn.
        painter.drawArc(ring, 16 * 90, -16 * 360 * percent / 100);
        painter.setFont(Theme::font(TextStyle::caption));
        painter.setPen(Theme::color(Tone::secondary, QApplication::palette()));
        painter.drawText(ring, Qt::AlignCenter, QLocale().toString(percent) + '%');
    }

    QWidget *m_view;
    QPointer<QWidget> m_focused;
    std::optional<int> m_percent;
    QVariantAnimation m_turn;
};

} // namespace

void busyWhen(QWidget *view, const Condition &condition, const Property<std::optional<int>> *percentDone) {
    auto *spinner = new Spinner(view);
    // The test is copied, as the Condition may be a temporary of the caller.
    condition.source.observe(spinner, [spinner, holds = condition.holds] { spinner->setBusy(holds()); });
    if (percentDone)
        percentDone->source().observe(spinner, [spinner, percentDone] { spinner->setPercentDone((*percentDone)()); });
}
