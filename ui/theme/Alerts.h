#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Alerts return at once and show plain text. With a parent they are modal to its window; without one they hold up
// nothing.

void showAlert(QWidget *parent, const QString &title, const QString &informativeText = {});
/// News that is no warning, such as something done.
void showNotice(QWidget *parent, const QString &title, const QString &informativeText = {});
/// The error's description is the title.
void showErrorAlert(QWidget *parent, const std::exception &error);
/// Offers `actionTitle` beside "Cancel", which is the default.
void askToConfirm(QWidget *parent, const QString &title, const QString &informativeText, const QString &actionTitle,
                  const std::function<void()> &action);

struct AlertChoice {
    /// The button's object name.
    const char *name;
    QString title;
    std::function<void()> action;
};
/// Offers the choices in their order beside "Cancel". The default is `defaultChoice`, or "Cancel" without one.
void askToChoose(QWidget *parent, const QString &title, const QString &informativeText,
                 const QList<AlertChoice> &choices, const char *defaultChoice = nullptr);

/// Runs an action of the user; what it throws ends in an error alert. False when it threw.
bool alertOnFailure(QWidget *parent, const std::function<void()> &action);

/// Shows what Application::showError() and Application::presentError() ask for.
void installAlertPresenter();
