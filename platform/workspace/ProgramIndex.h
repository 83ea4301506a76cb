#pragma once

#include "platform/workspace/DesktopEntry.h"

#include <QHash>

/// The visible desktop entries, by the program that they start.
class ProgramIndex {
public:
    /// Built at first use, and again after applications were installed or removed.
    static const ProgramIndex &current();

    /// `program` is a canonical path.
    std::optional<DesktopEntry> entryFor(const QString &program) const;

    /// The canonical path of what the entry runs; empty when that says nothing about the application.
    static QString programOf(const DesktopEntry &entry);

    /// A program that runs what it is given: a shell, an interpreter, a sandbox.
    static bool isInterpreter(const QString &program);
    /// A program that hands links on.
    static bool isOpener(const QString &program);

private:
    void rebuild();

    QList<qint64> m_folderTimes;
    QHash<QString, DesktopEntry> m_byProgram;
    /// Many entries start a wrapper script, which ends by running a program of the same name from another folder.
    QHash<QString, DesktopEntry> m_byWrapperName;
};
