#include "app/safari/Running.h"

#include "platform/text/Localized.h"

#include <QStringDecoder>

using namespace std::chrono_literals;

namespace {

std::optional<QString> outputText(const QByteArray &bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    static const QRegularExpression outerLineBreaks(R"(\A\v+|\v+\z)");
    return text.remove(outerLineBreaks);
}

} // namespace

Task<std::optional<QString>> Safari::runAppleScript(Environment environment, QString script) {
    Command command;
    command.arguments = QByteArrayList() << "/usr/bin/osascript"
                                         << "-e" << script.toUtf8();
    const ProcessOptions options{.timeLimit = 10s};
    const ProcessResult result = co_await environment.scripting->runInterpreter(command, options);
    if (result.timedOut) {
        //: Error when an AppleScript that drives Safari takes too long.
        throw SafariError(localized("timeout running AppleScript"));
    }
    const std::optional<QString> output = outputText(result.standardOutput);
    if (result.exitCode == 0)
        co_return output;
    if (output && !output->isEmpty())
        throw SafariError(*output);
    //: Error when an AppleScript that drives Safari fails. %d is the exit status.
    throw SafariError(localized("AppleScript execution failed with status %d", result.exitCode));
}

Task<std::optional<QString>> Safari::execute(Environment environment, QString script) {
    const ScriptOutcome outcome = co_await environment.scripting->execute(script);
    if (!outcome.isCreated) {
        //: Error when Nadrix cannot build the AppleScript that drives Safari.
        throw SafariError(localized("Failed to create an Apple Script"));
    }
    co_return outcome.errorMessage;
}
