#pragma once

#include <QObject>

/// Keeps a companion program to one process in a session.
class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.tarvelin.Nadrix.Companion")

public:
    /// False when another process has this bus name; that one has then been told. True also without a bus.
    bool claim(const QString &name);

public Q_SLOTS:
    void Reopen() { Q_EMIT reopened(); }
    /// For a removal, which must leave nothing running.
    void Quit();

Q_SIGNALS:
    /// The user has started the program again.
    void reopened();
};
