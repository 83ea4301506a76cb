#pragma once

#include "core/model/NadrixHandlerApp.h"
#include "core/model/NadrixHandlerRule.h"
#include "core/model/NadrixHistoryItem.h"
#include "platform/url/URL.h"
#include "platform/workspace/RunningApplications.h"

#include <QHash>
#include <QPoint>
#include <QUuid>

struct OpenContext;
using OpenContextPtr = std::shared_ptr<OpenContext>;

/// One request to open links or files, with what was known when it arrived.
struct OpenContext {
    /// None: not captured.
    struct OpenContextKeyModifiers {
        std::optional<bool> shift, command, option, function, control;
    };
    struct OpenContextSourceApp {
        /// Of a desktop entry or an executable.
        std::optional<QString> path;
    };
    struct OpenContextApp {
        NadrixHandlerApp *app;
        bool visible = false;
    };

    static OpenContextPtr make(QList<URL> urls = {});

    QUuid id = QUuid::createUuid();
    QList<URL> urls;
    /// From a resolved link to the shortened one that it came from.
    QHash<URL, URL> originalUrls;
    /// The links as they arrived, before shorteners and scripts changed them, in the order of `urls`. Empty: `urls`.
    QList<URL> receivedUrls;
    QHash<URL, HistoryItemPtr> historyItems;
    bool isForPrinting = false;
    /// Whether its files are real: false only for files imagined to see where they would go.
    bool filesExist = true;
    bool shareMenu = false;
    bool handoff = false;
    std::optional<NadrixHandlerRuleBrowserExtensionType> browserExtensionType;
    QString focusHint;
    std::optional<QPoint> mouseLocation;
    OpenContextKeyModifiers keyModifiers;
    OpenContextSourceApp sourceApp;
    QList<OpenContextApp> apps;
    bool launchInBackground = false;
    /// The sender's permission to take the focus, passed on to the application; empty when there is none.
    QString activationToken;
    /// The name of the request that brought the links, when its sender may send it again.
    QString delivery;
    /// Files that exist once the application has been started, one for each of `urls`, or none; see `Command::marks`.
    QByteArrayList launchMarks;

    /// Adds the handler's applications in their order, all invisible.
    void appendApps(const NadrixHandler &handler);

    /// The history item goes with the link, so that it can still be found when the link is taken out.
    void replaceURL(qsizetype index, const URL &url);

    /// Each of `urls` as it arrived.
    QList<URL> received() const { return receivedUrls.size() == urls.size() ? receivedUrls : urls; }

    /// One request for each URL, in order.
    QList<OpenContextPtr> splitByURL() const;

    /// Sets every `visible` flag from the rule's show type.
    void apply(const NadrixHandlerRule &rule);

    bool hasVisibleApps() const { return !flaggedApps().isEmpty(); }
    /// When none is visible, makes all of them so. Entries that were deleted meanwhile are dropped.
    QList<NadrixHandlerApp *> visibleApps();

    /// As of the first time that this request asked.
    bool isRunning(const NadrixHandlerApp &app) const;

    /// Without the requests that an earlier one with the same flags and visible applications has absorbed.
    static QList<OpenContextPtr> merged(const QList<OpenContextPtr> &contexts);

private:
    QList<NadrixHandlerApp *> flaggedApps() const;
    bool canAbsorb(const OpenContext &other) const;
    void absorb(const OpenContext &other);

    /// Shared by the parts of a split request.
    std::shared_ptr<RunningApplications> m_running = std::make_shared<RunningApplications>();
};
