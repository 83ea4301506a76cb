#pragma once

#include "core/application/ApplicationError.h"

#include <QObject>

/// What every program of the bundle shares: the data folder, and the way from logic to an alert.
class Application : public QObject {
    Q_OBJECT

public:
    static Application &instanse();

    /// The name of the data folder.
    static QString groupContainerID();
    /// Where the data folder lies, whether or not it exists. For programs that must not create it.
    static QString groupContainerPath();
    /// The data folder, created when it is missing. Throws an Error when that fails.
    static QString getApplicationSupportURL();
    /// The same, but a failure is only logged; whoever then uses the folder reports it.
    QString dataPath() const;

    /// Ends the main program regularly and starts it again. Returns at once.
    static void restart();

    /// Shows a warning titled "Nadrix". Returns at once, before the alert is up.
    static void showError(const QString &errorMsg);
    /// Shows an alert whose title is the error's description. Returns at once.
    static void presentError(const std::exception &error);

Q_SIGNALS:
    /// A program with a display answers this; while nobody does, alerts go to standard error.
    void alertRequested(const QString &title, const QString &informativeText);

private:
    Application() = default;

    void requestAlert(const QString &title, const QString &informativeText);
};
