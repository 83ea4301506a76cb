#include "Plindor/picker/AppDelegate.h"

#include "Plindor/picker/PickerWindow.h"
#include "core/model/Browsers.h"
#include "core/model/PersistentServiceReadOnly.h"
#include "platform/text/Localized.h"
#include "ui/apps/AppIconArtwork.h"
#include "ui/browsers/Launch.h"
#include "ui/controls/Buttons.h"

namespace Plindor {

AppDelegate::AppDelegate() {
    m_dockerMenu.setObjectName("dockerMenu");
    // Some trays never ask for a menu that they have seen empty.
    refillDockerMenu();
    QObject::connect(&m_dockerMenu, &QMenu::aboutToShow, [this] { refillDockerMenu(); });
    QObject::connect(&m_trayIcon, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            present();
    });
    m_trayIcon.setIcon(QApplication::windowIcon());
    m_trayIcon.setToolTip(localized("Plindor"));
    m_trayIcon.setContextMenu(&m_dockerMenu);
    m_trayIcon.show();
}

AppDelegate::~AppDelegate() {
    delete m_window;
}

void AppDelegate::present() {
    if (!m_window || !m_window->isVisible()) {
        delete m_window;
        m_window = new PickerWindow;
    }
    m_window->present();
}

void AppDelegate::refillDockerMenu() {
    clearMenu(m_dockerMenu);
    const auto container = PersistentServiceReadOnly::instance().container();
    for (const NadrixHandlerApp *app : nativeBrowsers(container->viewContext())) {
        const auto launch = [url = app->launchURLWithNadrix()] { launchWithNadrix(url); };
        addItem(m_dockerMenu, app->displayName(), launch, AppIconArtwork(*app).toIcon());
    }
    m_dockerMenu.addSeparator();
    //: In the menu of Plindor's tray icon.
    addItem(m_dockerMenu, localized("Show Plindor"), [this] { present(); });
    addItem(m_dockerMenu, localized("Quit"), [] { QCoreApplication::exit(); });
}

} // namespace Plindor
