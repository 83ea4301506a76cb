#pragma once

#include <QObject>

/// Tells when the desktop's defaults or its applications have changed, whoever changed them: another program that takes
/// a type, as well as Nadrix itself.
class DefaultsMonitor : public QObject {
    Q_OBJECT

public:
    /// Made on the main thread, whose event loop hears the desktop.
    static DefaultsMonitor &shared();

Q_SIGNALS:
    void changed();

private:
    DefaultsMonitor();
};
