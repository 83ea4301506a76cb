#pragma once

#include "platform/process/Task.h"

#include <QByteArrayList>
#include <QProcessEnvironment>

#include <chrono>
#include <functional>
#include <optional>

/// What to start. No shell reads it.
struct Command {
    /// The program, looked up in PATH unless it holds a "/", and then its arguments. Bytes, as file names are.
    QByteArrayList arguments;
    /// None: that of this process.
    std::optional<QProcessEnvironment> environment;
    /// Empty: that of this process.
    QString workingDirectory;
    /// Files that the child makes, empty, just before the program runs: they exist exactly when it was started, even
    /// when this process ends in between.
    QByteArrayList marks;
};

/// Makes the files of `Command::marks` from this process, for a start that is no child of it.
void makeMarks(const QByteArrayList &paths);

struct ProcessOptions {
    QByteArray input;
    /// Called once the child runs, in place of `input`: what takes a while to gather then costs no time of its own
    /// while the child starts. A failure ends the child.
    std::function<QByteArray()> lateInput;
    /// When it is up, the child and its process group are killed.
    std::optional<std::chrono::milliseconds> timeLimit;
    /// What a stream holds beyond this is read and dropped.
    qsizetype outputLimit = qsizetype(16) << 20;
};

struct ProcessResult {
    /// For a child that a signal ended, 128 plus that signal.
    int exitCode = 0;
    bool timedOut = false;
    bool outputTruncated = false;
    QByteArray standardOutput;
    QByteArray standardError;
};

/// Runs a command to its end without blocking the event loop. Throws an Error when it cannot be started.
Task<ProcessResult> runProcess(Command command, ProcessOptions options = {});

/// Starts a command in a session of its own, with none of our descriptors, and returns its process ID. It outlives
/// this process. Throws an Error when it cannot be started.
qint64 startDetached(const Command &command);
