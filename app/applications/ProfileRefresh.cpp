#include "app/applications/ProfileRefresh.h"

#include "app/profiles/PlindorApp.h"
#include "platform/text/Localized.h"
#include "ui/sheet/FilePanels.h"
#include "ui/theme/Alerts.h"

#include <QCoroTimer>
#include <QFileDialog>

namespace {

Task<bool> requestFolderAccess(QPointer<QWidget> view, QString folder) {
    // Only a browser whose folder Nadrix knows can be let in.
    if (!view || folder.isEmpty())
        co_return false;
    //: Open panel message asking for access to a browser's data folder. %@ is the folder name. 'Grant Access' must
    //: match the panel's button title.
    const QString message = localized("macOS requires your permission for Nadrix to read this browser's profiles. "
                                      "Select the “%@” folder and click Grant Access.",
                                      QDir(folder).dirName());
    const auto isGranted = std::make_shared<bool>(false);
    const FilePanel options{.mode = FilePanel::Mode::openFolder, .title = message, .path = folder};
    QFileDialog *panel = showFilePanel(view, options, [isGranted](const QStringList &) { *isGranted = true; });
    //: Open panel button that grants Nadrix access to a browser's data folder.
    panel->setLabelText(QFileDialog::Accept, localized("Grant Access"));
    // Unlike finished(), this also comes when the panel goes with its window. The timer moves the rest out of the
    // panel's destructor; it is awaited through the timer's own awaiter, which takes no signal arguments.
    QTimer ended;
    ended.setSingleShot(true);
    ended.start(std::chrono::hours(24));
    QObject::connect(panel, &QObject::destroyed, &ended, [&ended] { ended.start(0); });
    co_await qCoro(ended).waitForTimeout();
    co_return *isGranted;
}

} // namespace

Task<bool> refreshProfiles(QPointer<QWidget> view, QString bundleIdentifier, QString applicationPath) {
    const PlindorApp::FolderAccessRequest request = std::bind_front(requestFolderAccess, view);
    try {
        co_await PlindorApp::refreshProfiles(bundleIdentifier, applicationPath, request);
        co_return !view.isNull();
    } catch (const std::exception &error) {
        if (view)
            showErrorAlert(view, error);
        co_return false;
    }
}
