/*
 * Gives tests their common tools: readable failure messages, waiting, running programs and
 * collecting alerts. The waits rest on waitUntil(), which keeps the event loop turning, so timers,
 * sockets and processes of the test itself go on meanwhile.
 */
#include "tests/support/Testing.h"

#include "core/application/Application.h"
#include "platform/log/LogStore.h"

#include <QTest>

// GoogleTest calls these overloads to print values in failure messages; going through std::string
// gives quoted text with escapes.
void PrintTo(const QString &text, std::ostream *stream) {
    *stream << testing::PrintToString(text.toStdString());
}

void PrintTo(const QByteArray &bytes, std::ostream *stream) {
    *stream << testing::PrintToString(bytes.left(2000).toStdString());
}

void PrintTo(const URL &url, std::ostream *stream) {
    PrintTo(url.absoluteString(), stream);
}

bool waitUntil(const std::function<bool()> &condition) {
    // The limit is 30 seconds, in milliseconds.
    return QTest::qWaitFor(condition, 30'000);
}

void processEvents() {
    QTest::qWait(1);
}

// Exceptions not derived from std::exception pass through to the caller.
QString errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const std::exception &error) {
        return localizedDescription(error);
    }
    return {};
}

URL url(const QString &text) {
    return URL::parse(text).value();
}

QString sourcePath(const QString &relativePath) {
    return NADRIX_SOURCE_DIR "/" + relativePath;
}

ProcessResult run(const QStringList &arguments, const QByteArray &input) {
    Command command;
    for (const QString &argument : arguments)
        command.arguments.append(argument.toUtf8());
    return await(runProcess(command, {.input = input}));
}

QList<RecordingApp::Launch> waitForLaunches(const RecordingApp &app, int count) {
    // More launches than asked for also end the wait, so a test that needs an exact number must
    // check the size of the returned list.
    if (!waitUntil([&] { return app.launches().size() >= count; }))
        throw Error(app.identifier() + " was not started as often as expected.");
    return app.launches();
}

QString logText() {
    QString text;
    for (const LogEntry &entry : LogStore::shared().entries())
        text += entry.message + '\n';
    return text;
}

AlertRecorder::AlertRecorder() {
    connect(&Application::instanse(), &Application::alertRequested, this,
            [this](const QString &title, const QString &text) { m_texts.append(text.isEmpty() ? title : text); });
}

QStringList AlertRecorder::texts() {
    // Lets alerts that are still queued arrive before the list is read.
    processEvents();
    return m_texts;
}
