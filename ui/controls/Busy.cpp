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
        setFixedSize(32, 32);
        hide();
        onEvent(view, QEvent::Resize, this, [this] { move(m_view->rect().center() - rect().center()); });
    }

    void setBusy(bool isBusy) {
        if (isBusy == !isHidden())
            return;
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
        painter.setPen(QPen(Theme::color(Tone::accent, QApplication::palette()), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(rect() - QMargins(3, 3, 3, 3), -16 * m_turn.currentValue().toInt(), 16 * 270);
    }

    QWidget *m_view;
    QPointer<QWidget> m_focused;
    QVariantAnimation m_turn;
};

} // namespace

void busyWhen(QWidget *view, const Condition &condition) {
    auto *spinner = new Spinner(view);
    condition.source.observe(spinner, [spinner, holds = condition.holds] { spinner->setBusy(holds()); });
}
