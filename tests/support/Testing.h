#pragma once

#include "platform/process/Process.h"
#include "platform/text/Error.h"
#include "platform/url/URL.h"
#include "tests/support/desktop/Files.h"
#include "tests/support/desktop/RecordingApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

void PrintTo(const QString &text, std::ostream *stream);
void PrintTo(const QByteArray &bytes, std::ostream *stream);
void PrintTo(const URL &url, std::ostream *stream);

/// For the text of a QString: `EXPECT_THAT(text, Includes("word"))`.
MATCHER_P(Includes, part, "") {
    return arg.contains(part);
}

/// Runs the event loop until the condition holds. False when it still does not after a generous time.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition);
/// Lets the events that are already queued run, deferred deletions included.
void processEvents();

/// Runs the event loop until a task has ended, and returns or throws what it did.
template <typename T>
T await(Task<T> task) {
    if (!waitUntil([&] { return task.isReady(); }))
        throw Error("The task did not end.");
    return task.operator co_await().await_resume();
}

/// A task that has already ended with this value, for a callback that returns one.
template <typename T>
Task<T> ready(T value) {
    co_return value;
}

/// The description of what `action` throws; empty when it does not throw.
QString errorOf(const std::function<void()> &action);

/// Throws for a text that is no URL.
URL url(const QString &text);
/// A file of the source tree, such as a sample under "tests/".
QString sourcePath(const QString &relativePath);
/// Runs a program to its end while the event loop goes on.
ProcessResult run(const QStringList &arguments, const QByteArray &input = {});
/// Waits until the application has been started that often, and gives all its launches.
QList<RecordingApp::Launch> waitForLaunches(const RecordingApp &app, int count = 1);
/// Everything that this process has logged, a message a line.
QString logText();

/// Collects the alerts that logic asks for.
class AlertRecorder : public QObject {
public:
    AlertRecorder();

    /// Of each alert so far its informative text or, without one, its title.
    QStringList texts();

private:
    QStringList m_texts;
};
