#pragma once

#include "app/chooser/AppSelectorPresenter.h"
#include "app/entry/Capture.h"
#include "app/entry/FocusFilter.h"
#include "app/entry/RequestRouter.h"
#include "platform/bus/BusService.h"
#include "ui/windows/Windows.h"

#include <QElapsedTimer>

/// Receives everything that the desktop hands to Nadrix.
class AppDelegate : public QObject, public BusDelegate {
public:
    AppDelegate(PersistentContainer &container, ConfigurationManager &settings, UserDefaults &defaults);

    /// A text that is no URL, a command that cannot be carried out, or a link that finds no application, gets an alert
    /// and fails the call, but keeps none of the others from opening.
    Task<> openURLs(QStringList urls, Delivery delivery) override;
    Task<> printFile(QString fileURL, Delivery delivery) override;
    Task<> continueUserActivity(QString url, Delivery delivery) override;
    Task<> sendToNadrix(Delivery delivery) override;
    void showWindow(const QString &name, const Delivery &delivery) override;

    QList<Entity> entities(const QString &kind) override;
    Task<> performAction(QString action, QString target, QString url, Delivery delivery) override;
    void answered(const QString &deliveryName) override;
    QString setFocus(const QString &hint) override;
    QStringList focusHints() override;

    void applicationShouldHandleReopen() override;
    struct Termination {
        /// False while an upgrade is still to be done, which the last version then asks for again.
        bool storesVersion = true;
        /// False when the desktop has gone, and no alert could be answered.
        bool asksUser = true;
    };
    /// Saves what is pending; what cannot be saved is named to the user, who answers before Nadrix ends.
    void applicationWillTerminate(Termination termination);
    /// The window that a launch shows unasked. It comes before any chooser, which it would dismiss.
    /// `then` gets the window once it is open.
    void openFirstWindow(WindowID id, const std::function<void(QWidget &window)> &then = {});
    /// Whether every accepted link has been opened, refused or put before the user.
    bool isIdle() const { return m_router.isIdle(); }

private:
    /// Gives the reasons of the links that found no application.
    Task<QStringList> captureAndRoute(const OpenContextPtr &context, const Delivery &delivery,
                                      const RequestSender &sender);
    /// Routes and fails with the reasons of the links that were not opened.
    Task<> routeAll(OpenContextPtr context, Delivery delivery);
    /// The routing of an "open" command, or none.
    std::optional<Task<QStringList>> handleCommandURL(const URL &url, const Delivery &delivery,
                                                      const RequestSender &sender);
    /// Ends once the chooser shows the links, with the reasons of those that cannot be put before the user.
    Task<QStringList> presentAppSelection(QList<OpenContextPtr> contexts, std::optional<QPoint> mouseLocation);
    /// What remains of a delay that counts from the start.
    std::chrono::milliseconds sinceStart(std::chrono::milliseconds delay) const;
    void afterStart(std::chrono::milliseconds delay, const std::function<void()> &action);
    QStringList reportMissingDisplay(OpenContext &context);

    PersistentContainer &m_container;
    ConfigurationManager &m_settings;
    NadrixSetFocusFilterIntent m_focusFilter;
    RequestRouter m_router;
    AppSelectorPresenter m_appSelectorPresenter;
    QElapsedTimer m_timestampStarted;
};
