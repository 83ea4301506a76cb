#pragma once

#include <QObject>
#include <QTimer>

/// Tells when the desktop's defaults or its applications have changed, whoever changed them: another program that takes
/// a type, as well as Nadrix itself.
class DefaultsMonitor : public QObject {
    Q_OBJECT

public:
    /// Made on the main thread, whose event loop hears the desktop.
    static DefaultsMonitor &shared();

Q_SIGNALS:
    /// Once for a burst of changes, such as a package that installs many entries.
    void changed();

private:
    DefaultsMonitor();

    QTimer m_settling;
};
