#include "app/history/model/Reopen.h"

#include "core/application/Application.h"
#include "platform/log/Logger.h"
#include "platform/text/Localized.h"
#include "platform/workspace/OpenURL.h"

#include <QDir>

#include <unistd.h>

namespace {

void reopenFile(const URL &url, const QByteArray &bookmark) {
    const QString name = QDir::cleanPath(url.path()).section('/', -1);
    if (bookmark.isEmpty()) {
        //: Error alert when reopening a file from History; the argument is the file name.
        return Application::showError(localized(
            "Can't reopen %@: Nadrix no longer has saved access to this file. It may have been opened before file access was remembered.",
            name));
    }
    if (access(bookmark.constData(), R_OK) != 0) {
        //: Error alert when reopening a file from History; the argument is the file name.
        return Application::showError(localized(
            "Can't reopen %@: Nadrix could not get permission to access this file. It may have been moved or deleted.",
            name));
    }
    Workspace::openURL(url.absoluteString(), [url, name](const Error &error) {
        applicationLogger.error("Failed to restore bookmark data for %s: %{public}s", url.absoluteString(), error);
        //: Error alert when reopening a file from History; the first argument is the file name, the second the system
        //: error message.
        Application::showError(localized("Failed to reopen %@. %@", name, error));
    });
}

} // namespace

void openHistoryItems(const QList<HistoryItemPtr> &items) {
    for (const HistoryItemPtr &item : items) {
        if (item->isFile())
            reopenFile(*item->url(), item->urlBookmarkData());
        else if (item->url())
            Workspace::openURL(item->url()->absoluteString(), Application::presentError);
    }
}
