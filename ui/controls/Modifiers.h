#pragma once

#include "ui/controls/Binding.h"

#include <QEvent>
#include <QWidget>

using Action = std::function<void()>;

/// Gives a control its object name and its accessible name.
template <typename W>
W *named(W *widget, const QString &name, const QString &title) {
    widget->setObjectName(name);
    widget->setAccessibleName(title);
    return widget;
}

void setHelp(QWidget *widget, const QString &text);
void showWhen(QWidget *widget, const Condition &condition);
void enableWhen(QWidget *widget, const Condition &condition);

/// Runs `action` before the object handles each event of this type, for as long as `context` lives.
void onEvent(QObject *object, QEvent::Type type, QObject *context, const Action &action);
/// Each time the widget has come into view.
void onAppear(QWidget *widget, const Action &action);
/// Each time the window becomes the active one while the widget is in view.
void onWindowActivated(QWidget *widget, const Action &action);

/// Keeps a button, or a stack of them, invisible until the pointer is over `area` or one of them has the focus.
void revealOnHover(QWidget *controls, QWidget *area);

/// For controls that repeat in the rows of a list.
QWidget *smallControl(QWidget *control);
