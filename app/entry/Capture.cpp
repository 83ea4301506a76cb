#include "app/entry/Capture.h"

#include "platform/bundle/Bundle.h"
#include "platform/display/DisplayServer.h"
#include "platform/sender/SourceApp.h"

namespace {

std::optional<QString> sourceAppPath(const RequestSender &sender) {
    if (!sender.hasCaller) {
        appDelegateLogger.info("source app is undefined");
        return std::nullopt;
    }
    auto [path, resolvedThrough] = sourceAppURL(sender.processID);
    const bool isKnown = path.has_value();
    if (!isKnown)
        path = frontmostApplication();
    if (isKnown)
        appDelegateLogger.info("source app is %{public}s", *path);
    else if (path)
        appDelegateLogger.info(
            "source app assumed to be the frontmost app %{public}s - sender pid %{public}d already exited", *path,
            sender.processID);
    else
        appDelegateLogger.info("source app is undefined (sender pid %{public}d already exited)", sender.processID);

    if (resolvedThrough.size() >= 2)
        appDelegateLogger.info("source app resolved through %{public}s", resolvedThrough.join(" → "));
    return path;
}

} // namespace

RequestSender RequestSender::of(const Delivery &delivery) {
    if (!delivery.caller)
        return {};
    RequestSender sender;
    sender.hasCaller = true;
    sender.processID = senderOfCaller(*delivery.caller);
    sender.callerSeen = delivery.callerSeen;
    return sender;
}

const QString &RequestSender::executable() const {
    if (m_executable)
        return *m_executable;
    m_executable.emplace();
    if (!processID)
        return *m_executable;
    if (const auto process = examineSender(processID, callerSeen); process && process->sharesMountNamespace)
        *m_executable = process->executable;
    else
        appDelegateLogger.info("sender pid %{public}d cannot vouch for its executable", processID);
    return *m_executable;
}

bool RequestSender::isShareExtension() const {
    const QString extension = Bundle::contentsPath("PlugIns/Share.appex");
    return !executable().isEmpty() &&
           (executable() == extension || executable().startsWith(extension + "/Contents/bin/"));
}

bool RequestSender::isOwnProgram() const {
    return !executable().isEmpty() && executable().startsWith(Bundle::path() + '/');
}

bool RequestSender::isNativeHost() const {
    return !executable().isEmpty() && executable() == Bundle::contentsPath("Helpers/mavrenc");
}

void capture(OpenContext &context, const Delivery &delivery, const RequestSender &sender) {
    const InputState input = delivery.input ? *delivery.input : DisplayServer::inputState();
    applicationLogger.info("pressed mouse buttons: %ld", input.buttons);
    // The keyboard keeps its fn key to itself.
    context.keyModifiers = {
        .shift = input.shift, .command = input.super, .option = input.alt, .function = false, .control = input.control};
    context.mouseLocation = input.pointer;
    context.sourceApp.path = sourceAppPath(sender);
    context.activationToken = delivery.activationToken;
    context.delivery = delivery.name;
}
