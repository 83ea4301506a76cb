#include "app/routing/Open.h"

#include "app/routing/DefaultApplication.h"
#include "app/routing/History.h"
#include "app/routing/Rewrite.h"
#include "app/safari/Safari.h"
#include "core/application/Application.h"
#include "core/catalogue/KnownBundles.h"
#include "core/model/Browsers.h"
#include "platform/bundle/Bundle.h"
#include "platform/launch/Launcher.h"
#include "platform/log/Logger.h"
#include "platform/text/Localized.h"
#include "platform/workspace/OpenURL.h"

#include <QDir>

namespace {

constexpr Logger logger{"NadrixHandlerApp"};

/// As much of a script's standard error as an alert can show.
constexpr qsizetype scriptOutputLimit = 4096;

void addChromiumOptions(LaunchRequest &request, const NadrixHandlerApp &app) {
    request.takesSeveralLinks = true;
    if (app.usesProfile())
        request.options.append("--profile-directory=" + QFile::encodeName(app.browserProfileName()));
    if (app.browserProfilePrivate())
        request.options.append(KnownBundles::isEdge(app.bundleIdentifier()) ? "--inprivate" : "--incognito");
    if (app.launchCreatesNewApplicationInstance())
        request.options.append("--new-window");
}

void addFirefoxOptions(LaunchRequest &request, const NadrixHandlerApp &app) {
    // Firefox reads only the first "--private-window" of a command line and drops the other links.
    request.takesSeveralLinks = !app.browserProfilePrivate();
    if (app.usesProfile()) {
        const QDir dataFolder(KnownBundles::dataFolder(app.bundleIdentifier()));
        request.options += {"--profile", QFile::encodeName(dataFolder.absoluteFilePath(app.browserProfileName()))};
    }
    if (app.browserProfilePrivate())
        request.linkOption = "--private-window";
    else if (app.launchCreatesNewApplicationInstance())
        request.linkOption = "--new-window";
}

/// Everything but the links.
LaunchRequest launchRequest(const NadrixHandlerApp &app, const OpenContext &context) {
    LaunchRequest request{.path = app.path(), .identifier = app.bundleIdentifier()};
    if (app.launchActivates() && !context.launchInBackground)
        request.activationToken = context.activationToken;
    if (app.isChromium()) {
        addChromiumOptions(request, app);
    } else if (app.isFirefox()) {
        addFirefoxOptions(request, app);
    } else {
        if (context.isForPrinting)
            request.actions.append("print");
        if (app.launchCreatesNewApplicationInstance())
            request.actions.append("new-window");
    }
    return request;
}

/// Everything but the links. None unless the entry is one of Safari's private or profile windows.
std::optional<Safari::OpenRequest> safariRequest(const NadrixHandlerApp &app) {
    if (!app.isSafari() || !(app.browserProfilePrivate() || app.browserUseProfiles()))
        return std::nullopt;
    return Safari::OpenRequest{.appName = app.appOriginalName(),
                               .bundleIdentifier = app.bundleIdentifier(),
                               .isPrivate = app.browserProfilePrivate(),
                               .profileNumber = app.browserProfileNumber(),
                               .profileName = app.browserProfileName(),
                               .newWindowForEachURL = app.launchCreatesNewApplicationInstance()};
}

/// Starts the entry's script, or throws; the task ends with the script.
Task<ProcessResult> startScript(const QString &script, const LaunchRequest &request, const OpenContext &context) {
    QProcessEnvironment environment = launchEnvironment(request.activationToken);
    environment.insert("NADRIX_SOURCE_APP", context.sourceApp.path.value_or(QString()));
    environment.insert("NADRIX_FOCUS_HINT", context.focusHint);
    const auto setFlag = [&](const char *name, std::optional<bool> flag) {
        environment.insert(name, flag.value_or(false) ? "1" : "0");
    };
    setFlag("NADRIX_KEY_SHIFT", context.keyModifiers.shift);
    setFlag("NADRIX_KEY_COMMAND", context.keyModifiers.command);
    setFlag("NADRIX_KEY_OPTION", context.keyModifiers.option);
    setFlag("NADRIX_KEY_CONTROL", context.keyModifiers.control);
    setFlag("NADRIX_KEY_FUNCTION", context.keyModifiers.function);
    setFlag("NADRIX_SHARE_MENU", context.shareMenu);
    setFlag("NADRIX_HANDOFF", context.handoff);
    setFlag("NADRIX_PRINTING", context.isForPrinting);

    Command command{.environment = environment, .marks = request.allMarks()};
    command.arguments = QByteArrayList() << "/bin/zsh"
                                         << "-c" << script.toUtf8() << "--";
    for (const URL &url : std::as_const(request.urls))
        command.arguments.append(url.absoluteString().toUtf8());
    return runProcess(command, {.outputLimit = scriptOutputLimit});
}

void checkScript(const ProcessResult &result) {
    if (result.exitCode == 0)
        return;
    const QString errors = QString::fromUtf8(result.standardError).trimmed();
    //: Error of a shell script entry. The argument is its exit status.
    const QString failure = localized("The script failed with exit code %d.", result.exitCode);
    // What it wrote to standard error says why, and the status that it failed at all.
    throw Error(errors.isEmpty() ? failure : failure + '\n' + errors);
}

/// Each link that the application was to get, by the request's link, and the reasons of those it did not get.
struct RewrittenLinks {
    /// Without the links whose rewrite failed, each of which gets an alert.
    QList<URL> urls;
    /// By link of `urls`: the marks of the request's links that it stands for.
    QList<QByteArrayList> marks;
    /// By the request's link.
    QHash<URL, URL> sent;
    QHash<URL, QString> failures;
    /// As the alerts said them.
    QStringList alerts;

    void fail(const QString &name, const std::exception &error) {
        logger.error("failed to open %{public}s. %s", name, error);
        //: Error alert. The arguments are the application's name and the reason.
        alerts.append(localized("Failed to open %@.\n\n%@", name, error));
        Application::showError(alerts.last());
        for (const URL &link : sent.keys())
            failures.insert(link, localizedDescription(error));
    }
};

/// Once a script entry has started, its links count as handed over; a failure after that gets only its alert.
Task<> finishScript(Task<ProcessResult> run, QString name, OpenContextPtr context, HistoryStore *history,
                    RewrittenLinks links) {
    try {
        checkScript(co_await run);
    } catch (const std::exception &error) {
        links.fail(name, error);
        if (history)
            History::backfillLaunch(*history, *context, links.sent, links.failures);
    }
}

Task<RewrittenLinks> rewrittenLinks(QList<URL> urls, QByteArrayList marks, Rewrite rewrite, QString appName) {
    RewrittenLinks result;
    for (qsizetype index = 0; index < urls.size(); ++index) {
        const URL &url = urls[index];
        try {
            const URL link = co_await rewritten(url, rewrite);
            result.sent.insert(url, link);
            const QByteArrayList mark = index < marks.size() ? QByteArrayList{marks[index]} : QByteArrayList();
            if (const qsizetype same = result.urls.indexOf(link); rewrite.usesParentFolder && same >= 0) {
                result.marks[same] += mark;
            } else {
                result.urls.append(link);
                result.marks.append(mark);
            }
        } catch (const std::exception &error) {
            logger.error("failed to rewrite a URL for %{public}s. %s", appName, error);
            //: Error alert. The arguments are the link, the application's name and the reason.
            result.alerts.append(localized("Failed to rewrite %@ for %@.\n\n%@", url.absoluteString(), appName, error));
            Application::showError(result.alerts.last());
            result.failures.insert(url, localizedDescription(error));
        }
    }
    co_return result;
}

} // namespace

Task<> open(const NadrixHandlerApp *app, OpenContextPtr context, HistoryStore *history) {
    // The entry is read before the first wait; it may be edited or deleted during one.
    const QString name = app->displayName();
    const bool isScript = !app->scriptType().isEmpty();
    const QString script = app->script();
    const Rewrite rewrite(*app);
    LaunchRequest request = launchRequest(*app, *context);
    std::optional<Safari::OpenRequest> safari = safariRequest(*app);
    RewrittenLinks links =
        co_await rewrittenLinks(context->urls, std::exchange(context->launchMarks, {}), rewrite, name);
    request.urls = links.urls;
    request.marks = links.marks;
    if (!request.urls.isEmpty() || context->urls.isEmpty()) {
        try {
            if (isScript) {
                Task<ProcessResult> run = startScript(script, request, *context);
                if (run.isReady())
                    checkScript(co_await run);
                else
                    startTask(finishScript(std::move(run), name, context, history, links));
            } else if (safari) {
                safari->urls = request.urls;
                Safari::handOver(Safari::Environment::shared(), *safari);
                makeMarks(request.allMarks());
            } else if (request.identifier == Bundle::identifier() || isThisApplication(request.path)) {
                throw Error(localized("Nadrix cannot hand links to itself."));
            } else {
                co_await launch(request);
            }
        } catch (const std::exception &error) {
            links.fail(name, error);
        }
    }
    if (history)
        History::backfillLaunch(*history, *context, links.sent, links.failures);
    if (!links.alerts.isEmpty())
        throw Error(links.alerts.join('\n'));
}

Task<> openInFirstBrowser(const ObjectContext &objects, URL page) {
    const QList<NadrixHandlerApp *> browsers = nativeBrowsers(objects);
    if (browsers.isEmpty()) {
        Workspace::openURL(page.absoluteString(), [](const Error &error) { Application::presentError(error); });
        co_return;
    }
    const OpenContextPtr context = OpenContext::make({page});
    co_await open(browsers.first(), context);
}
