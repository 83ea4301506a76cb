/*
 * Runs the main program from start to end: it publishes the bus service, launches, drives the
 * event loop, and lets accepted work finish before terminating. The pending-upgrade flag links
 * launch to termination: while it is set, the running version is not stored, so the next start can
 * plan the upgrade again.
 */
#include "app/main/NadrixApp.h"

#include "app/backups/model/BackupsViewModel.h"
#include "app/main/Upgrades.h"
#include "app/routing/Open.h"
#include "app/routing/RoutingSetup.h"
#include "app/shell/SettingsView.h"
#include "platform/bundle/Bundle.h"
#include "platform/display/DisplayServer.h"
#include "platform/session/Termination.h"
#include "ui/controls/Markdown.h"

using namespace std::chrono_literals;

namespace {

constexpr Logger logger{"NadrixApp"};
constexpr auto terminationGrace = 2s;

} // namespace

int NadrixApp::run() {
    logger.debug("initializing services");
    if (!m_bus.publish())
        return EXIT_SUCCESS;
    connect(&m_bus, &BusService::disconnected, this, [] { QCoreApplication::exit(); });
    // The flag is read when the guard calls this, not now, so an upgrade completed by then counts.
    const SuddenExitGuard guard(
        [this] { m_appDelegate.applicationWillTerminate({.storesVersion = !m_upgradePending, .asksUser = false}); });

    onLaunch();
    const int status = QApplication::exec();
    // Must precede the termination step, since an upgrade that ends in here clears the flag read
    // there.
    finishAcceptedRequests();
    m_appDelegate.applicationWillTerminate({.storesVersion = !m_upgradePending});
    return status;
}

void NadrixApp::onLaunch() {
    logger.debug("onLaunch");
    // Done before routing is set up, because links are routed by the lower-case scheme.
    unifySchemeNames(m_store.viewContext());
    setUpRouting(m_store.container(), m_settings);
    setHelpOpener([this](const URL &page) { startTask(openInFirstBrowser(m_store.viewContext(), page)); });
    m_shell.emplace(m_store.container(), m_settings, UserDefaults::standard(), [this](const QList<URL> &urls) {
        QStringList texts;
        std::ranges::transform(urls, std::back_inserter(texts), &URL::absoluteString);
        startTask(m_appDelegate.openURLs(texts, {}));
    });

    const LaunchPlan plan = planLaunch(m_settings, m_store.viewContext(), Bundle::version());
    // Set before the task starts, since the task is what clears it.
    m_upgradePending = plan.upgradesFileGlobPatterns;
    if (m_upgradePending)
        startTask(backUpAndUpgrade());
    if (plan.window && DisplayServer::isAvailable())
        m_appDelegate.openFirstWindow(*plan.window);
    if (m_restoredBackup && DisplayServer::isAvailable()) {
        m_appDelegate.openFirstWindow(WindowID::settings, [](QWidget &window) {
            if (auto *settings = qobject_cast<SettingsView *>(&window))
                settings->showRestoredBackup();
        });
    }
}

Task<> NadrixApp::backUpAndUpgrade() {
    m_isUpgrading = true;
    const auto backups = BackupsViewModel::make();
    co_await backups->createBackup();
    // Without a backup to return to, the patterns keep their meaning until a later start manages both.
    if (backups->error().isEmpty() && upgradeFileGlobPatterns(m_store.viewContext())) {
        noteFileGlobPatternsUpgraded(m_settings, Bundle::version());
        m_upgradePending = false;
    } else {
        logger.error("the file patterns were left as they are, to be upgraded at the next start");
    }
    // Reset after success and failure alike, or finishAcceptedRequests() would go on waiting.
    m_isUpgrading = false;
}

// exec() has returned by now, so events are processed by hand. Open requests get 2 s, while an
// upgrade that needs 5 s is waited for in full.
void NadrixApp::finishAcceptedRequests() {
    m_bus.withdraw();
    // The timeout is itself an event, so it wakes the waiting loop below even when nothing else
    // happens.
    QTimer grace;
    grace.setSingleShot(true);
    grace.start(terminationGrace);
    QCoreApplication::processEvents();
    // The upgrade is tried only once, so it is not cut short.
    while (m_isUpgrading || (!m_appDelegate.isIdle() && grace.isActive()))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
