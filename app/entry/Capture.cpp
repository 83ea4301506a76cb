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
    RequestSender sender{.hasCaller = true, .processID = senderOfCaller(*delivery.caller)};
    if (!sender.processID)
        return sender;
    if (const auto process = examineSender(sender.processID, delivery.callerSeen);
        process && process->sharesMountNamespace)
        sender.executable = process->executable;
    else
        appDelegateLogger.info("sender pid %{public}d cannot vouch for its executable", sender.processID);
    return sender;
}

bool RequestSender::isShareExtension() const {
    if (executable.isEmpty())
        return false;
    const QString extension = Bundle::contentsPath("PlugIns/Share.appex");
    return executable == extension || executable.startsWith(extension + "/Contents/bin/");
}

bool RequestSender::isOwnProgram() const {
    return !executable.isEmpty() && executable.startsWith(Bundle::path() + '/');
}

bool RequestSender::isNativeHost() const {
    return !executable.isEmpty() && executable == Bundle::contentsPath("Helpers/mavrenc");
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
