#include "platform/scripting/Scripting.h"

#include "platform/text/Localized.h"

namespace {

class LinuxScripting : public Scripting {
public:
    bool isProcessTrusted() override { return false; }
    ScriptedApplication::Ptr application(const QString &) override { return nullptr; }
    bool isApplicationRunning(const QString &) override { return false; }
    void openApplicationHidden(const QString &) override {}

    Task<ScriptOutcome> execute(QString) override {
        co_return ScriptOutcome{.errorMessage = localized("No application on this system can run AppleScript.")};
    }

    Task<ProcessResult> runInterpreter(Command command, ProcessOptions options) override {
        return runProcess(command, options);
    }
};

} // namespace

Scripting &Scripting::system() {
    static LinuxScripting scripting;
    return scripting;
}

QString scriptLiteral(QString text) {
    return '"' + text.replace('\\', R"(\\)").replace('"', R"(\")") + '"';
}
