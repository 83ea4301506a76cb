/*
 * Adds behaviour to existing widgets without subclassing them. Conditions are observed with the
 * widget as context, and events are watched through onEvent(), which installs an EventHook.
 * onAppear() and onWindowActivated() put off their action to the next turn of the event loop.
 */
#include "ui/controls/Modifiers.h"

#include "ui/theme/PlainText.h"
#include "ui/theme/Theme.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

// Being a child of the context, the hook is deleted with it, and Qt then drops it from the watched
// object's filters.
class EventHook : public QObject {
public:
    EventHook(QEvent::Type type, QObject *context, Action action)
        : QObject(context), m_type(type), m_action(std::move(action)) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == m_type)
            m_action();
        // The event is only watched, so it goes on to the object and to other filters.
        return false;
    }

private:
    QEvent::Type m_type;
    Action m_action;
};

/// After the event, and only when the widget is still in view then.
void onEventInView(QWidget *widget, QEvent::Type type, const Action &action) {
    onEvent(widget, type, widget, [widget, action] {
        // The widget is the timer's context, so the action is dropped if the widget is deleted
        // first.
        QTimer::singleShot(0, widget, [widget, action] {
            if (widget->isVisible())
                action();
        });
    });
}

} // namespace

void setHelp(QWidget *widget, const QString &text) {
    widget->setToolTip(plainToolTip(text));
    widget->setAccessibleDescription(text);
}

void showWhen(QWidget *widget, const Condition &condition) {
    condition.source.observe(widget, [widget, holds = condition.holds] {
        // Showing a widget that has no parent yet would make it a window.
        if (const bool shown = holds(); !shown || widget->parentWidget())
            widget->setVisible(shown);
    });
}

void enableWhen(QWidget *widget, const Condition &condition) {
    condition.source.observe(widget, [widget, holds = condition.holds] { widget->setEnabled(holds()); });
}

void onEvent(QObject *object, QEvent::Type type, QObject *context, const Action &action) {
    object->installEventFilter(new EventHook(type, context, action));
}

void onAppear(QWidget *widget, const Action &action) {
    onEventInView(widget, QEvent::Show, action);
}

void onWindowActivated(QWidget *widget, const Action &action) {
    onEventInView(widget, QEvent::WindowActivate, action);
}

void revealOnHover(QWidget *controls, QWidget *area) {
    // Hiding them would take them out of the tab order.
    auto *effect = new QGraphicsOpacityEffect(controls);
    effect->setOpacity(0);
    controls->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", effect);
    fade->setDuration(100);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    // The end value doubles as the current target that update() compares with, so it must be set
    // before the first update.
    fade->setEndValue(0.0);
    const auto update = [=] {
        const double opacity = area->underMouse() || controls->isAncestorOf(QApplication::focusWidget());
        if (opacity == fade->endValue().toDouble())
            return;
        // No start value is set, so the animation starts from the present opacity: turning back at
        // 0.4 fades from 0.4 without a jump.
        fade->stop();
        fade->setEndValue(opacity);
        fade->start();
    };
    // The hooks, the animation and the focus connection all hang on the effect, which the controls
    // own, so they end together.
    for (const auto type : {QEvent::Enter, QEvent::Leave})
        onEvent(area, type, effect, [=] { QTimer::singleShot(0, effect, update); });
    QObject::connect(qApp, &QApplication::focusChanged, effect, update, Qt::QueuedConnection);
}

// Returns its argument, so the call can stand inside a list of stack items.
QWidget *smallControl(QWidget *control) {
    control->setFont(Theme::font(TextStyle::caption));
    return control;
}
