#include "app/entry/Capture.h"

#include "platform/bundle/Bundle.h"
#include "platform/display/DisplayServer.h"
#include "platform/sender/SourceApp.h"

namespace {

std::optional<QString> sourceAppPath(const Delivery &delivery) {
    if (!delivery.caller) {
        appDelegateLogger.info("source app is undefined");
        return std::nullopt;
    }
    const qint64 sender = senderOfCaller(*delivery.caller);
    auto [path, resolvedThrough] = sourceAppURL(sender);
    const bool isKnown = path.has_value();
    if (!isKnown)
        path = frontmostApplication();
    if (isKnown)
        appDelegateLogger.info("source app is %{public}s", *path);
    else if (path)
        appDelegateLogger.info(
            "source app assumed to be the frontmost app %{public}s - sender pid %{public}d already exited", *path,
            sender);
    else
        appDelegateLogger.info("source app is undefined (sender pid %{public}d already exited)", sender);

    if (resolvedThrough.size() >= 2)
        appDelegateLogger.info("source app resolved through %{public}s", resolvedThrough.join(" → "));
    return path;
}

} // namespace

void capture(OpenContext &context, const Delivery &delivery) {
    const InputState input = delivery.input ? *delivery.input : DisplayServer::inputState();
    applicationLogger.info("pressed mouse buttons: %ld", input.buttons);
    // The keyboard keeps its fn key to itself.
    context.keyModifiers = {
        .shift = input.shift, .command = input.super, .option = input.alt, .function = false, .control = input.control};
    context.mouseLocation = input.pointer;
    context.sourceApp.path = sourceAppPath(delivery);
    context.activationToken = delivery.activationToken;
}

namespace {

/// Empty when there is no caller, or it cannot be traced.
QString senderExecutable(const Delivery &delivery) {
    return delivery.caller ? executableOfProcess(senderOfCaller(*delivery.caller)) : QString();
}

} // namespace

bool isSentFromShareExtension(const Delivery &delivery) {
    const QString sender = senderExecutable(delivery);
    if (sender.isEmpty())
        return false;
    const QString extension = Bundle::contentsPath("PlugIns/Share.appex");
    return sender == extension || sender.startsWith(extension + "/Contents/bin/");
}

bool isSentFromOwnProgram(const Delivery &delivery) {
    return senderExecutable(delivery).startsWith(Bundle::path() + '/');
}

bool isSentFromNativeHost(const Delivery &delivery) {
    return senderExecutable(delivery) == Bundle::contentsPath("Helpers/mavrenc");
}
