/*
 * Asks an updater for a newer version in a coroutine and tells the user the outcome: none, one to
 * download, or a failure. checkForUpdates() only starts the task; the alerts come from within it.
 */
#include "app/shell/CheckForUpdates.h"

#include "platform/bundle/Bundle.h"
#include "platform/log/Logger.h"
#include "platform/text/Localized.h"
#include "ui/controls/Markdown.h"
#include "ui/theme/Alerts.h"

namespace {

void offer(QWidget *parent, const std::optional<Update> &update) {
    if (!update)
        return showNotice(parent, localized("You’re up to date"),
                          localized("Nadrix %@ is the newest version.", Bundle::version()));
    // The page is copied into the action, which may run after the update itself is gone.
    askToConfirm(parent, localized("Nadrix %@ is available", update->version),
                 localized("You have version %@.", Bundle::version()), localized("Open Download Page"),
                 [page = update->downloadPage] { openWithSystem(page); });
}

// Both parameters are taken by value, so they live as long as the coroutine. If the parent is
// destroyed during the check, the pointer turns null.
Task<> checkAndTell(QPointer<QWidget> parent, Updater updater) {
    try {
        const std::optional<Update> update = co_await updater.checkForUpdates();
        offer(parent, update);
    } catch (const std::exception &error) {
        applicationLogger.error("failed to check for updates. %{public}s", error);
        showAlert(parent, localized("Failed to check for updates."), localizedDescription(error));
    }
}

} // namespace

const Updater &updaterController() {
    // Made on the first call and kept until the program ends, so the reference can be held.
    static const Updater updater(Updater::builtInFeed(), {"beta"});
    return updater;
}

QString checkForUpdatesTitle() {
    return localized("Check for Updates…");
}

void checkForUpdates(QWidget *parent, const Updater &updater) {
    startTask(checkAndTell(parent, updater));
}
