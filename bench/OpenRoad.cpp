// From starting a command to the first instruction of the application that it opens.
#include "app/history/model/HistoryList.h"
#include "bench/harness/Timing.h"
#include "core/application/Application.h"
#include "core/model/ScriptExamples.h"
#include "platform/bundle/Bundle.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RealNadrix.h"
#include "tests/support/Screen.h"
#include "tests/support/Testing.h"

#include <QScreen>
#include <QThread>
#include <SQLiteCpp/Database.h>

using namespace std::chrono_literals;

namespace {

/// Without the event loop, whose sleeps are too coarse.
void spinUntil(const std::function<bool()> &condition) {
    for (const QDeadlineTimer deadline(20s); !condition(); QThread::usleep(200)) {
        if (deadline.hasExpired())
            throw Error("The link did not arrive.");
    }
}

/// One browser, which web links reach through Nadrix and links of the scheme "direct" without it.
class Road {
public:
    Road() {
        run({"xdg-mime", "default", m_browser.identifier() + ".desktop", "x-scheme-handler/direct"});
        addApp(web, m_browser);
    }

    /// No rule matches, so each is tried.
    void addRulesAndHistory(int rules = 1000, int historyItems = 1'000'000) {
        for (int index = 0; index < rules; ++index)
            addRule(web, {QString("site%1.example").arg(index), QString("*.corp%1.example/wiki/*").arg(index)});
        fillHistory(nadrix.container().store(), historyItems);
    }

    Duration throughNadrix() { return timeToLaunch({Bundle::prefixPath("bin/nadrix"), "--", nextLink("https")}); }
    /// Until the command ends, which is after Nadrix has written the link's history.
    Duration commandOfNadrix() { return timeOfProgram({Bundle::prefixPath("bin/nadrix"), "--", nextLink("https")}); }
    Duration throughGio() { return timeToLaunch({"gio", "open", nextLink("direct")}); }
    Duration throughXdgOpen() { return timeToLaunch({"xdg-open", nextLink("direct")}); }

    /// Until the chooser's pixels are on the screen, which is black without it.
    Duration toChooser() {
        const auto isShown = [] {
            return QGuiApplication::primaryScreen()->grabWindow(0, 530, 330, 8, 8).toImage().pixelColor(0, 0).value() >
                   64;
        };
        xdotool({"mousemove", "500", "300"});
        const Duration duration = timeOf([&] {
            timeOfProgram({Bundle::prefixPath("bin/nadrix"), "--", nextLink("https")});
            spinUntil(isShown);
        });
        if (!waitForActiveWindow("Nadrix"))
            throw Error("The chooser did not take the keyboard.");
        xdotool({"key", "Escape"});
        spinUntil([&] { return !isShown(); });
        QThread::msleep(30);
        return duration;
    }

    RealNadrix nadrix;
    NadrixSchemeHandler *web = addSchemeHandler(nadrix.objects());

private:
    QString nextLink(const QString &scheme) {
        return scheme + "://news.example/article?utm_source=letter&id=" + QString::number(++m_links);
    }

    Duration timeToLaunch(const QStringList &command) {
        const qsizetype earlier = m_browser.launches().size();
        const auto start = std::chrono::steady_clock::now();
        timeOfProgram(command);
        // The application notes its own start, so there is no hurry, and looking too early would disturb it.
        QThread::msleep(60);
        spinUntil([&] { return m_browser.launches().size() > earlier; });
        return std::chrono::nanoseconds(m_browser.launches().last().nanoseconds) - start.time_since_epoch();
    }

    const RecordingApp m_browser{"org.example.Browser", {.mimeTypes = {"x-scheme-handler/direct"}}};
    int m_links = 0;
};

Sides running() {
    const auto road = std::make_shared<Road>();
    road->addRulesAndHistory();
    road->nadrix.start();
    return {[road] { return road->throughNadrix(); }, [road] { return road->throughGio(); }};
}

Sides withScript() {
    const auto road = std::make_shared<Road>();
    road->addRulesAndHistory(100, 100'000);
    road->web->script = ScriptExamples::webCleanUp().first().script;
    road->nadrix.start();
    return {[road] { return road->throughNadrix(); },
            [road] {
                return 0.75 * road->throughGio() + 1.3 * timeOfProgram({Bundle::contentsPath("Tests/bare-javascript")});
            }};
}

Sides chooser() {
    const auto road = std::make_shared<Road>();
    for (int index = 1; index < 8; ++index)
        addApp(road->web, RecordingApp(QString("browser%1").arg(index), {.extraLines = "Icon=web-browser"}));
    road->nadrix.start();
    return {[road] { return road->toChooser(); }, [road] { return road->throughGio(); }};
}

Sides notRunning() {
    const auto road = std::make_shared<Road>();
    road->nadrix.save();
    // Each Nadrix would log into it.
    if (!std::freopen("/dev/null", "w", stderr))
        throw Error::fromErrno("/dev/null");
    const auto coldStart = [road] {
        const Duration duration = road->throughNadrix();
        road->nadrix.stop();
        return duration;
    };
    return {coldStart, [road] { return road->throughXdgOpen(); }};
}

/// One Nadrix runs at a time, so each run starts it on one of two data folders and takes a link after the first few.
Sides atScale() {
    const auto road = std::make_shared<Road>();
    const QString folder = Application::groupContainerPath();
    const auto side = [&](int rules, int historyItems) -> Measurement {
        road->addRulesAndHistory(rules - int(road->web->rules().size()), historyItems);
        road->nadrix.save();
        const QString copy = homePath(QString("with-%1-rules").arg(rules));
        run({"cp", "-r", folder, copy});
        return [road, folder, copy] {
            QFile::remove(folder);
            QFile::link(copy, folder);
            road->nadrix.start();
            for (int link = 0; link < 6; ++link)
                road->throughNadrix();
            const Duration duration = road->throughNadrix();
            road->nadrix.stop();
            return duration;
        };
    };
    const Measurement small = side(10, 0);
    const Measurement large = side(1000, 1'000'000);
    QDir(folder).removeRecursively();
    return {large, small};
}

/// The first link of a start until its command ends, then the next link at once and another 300 ms later, with a
/// million items in the history from before the kept month against a million within it. Each run starts on a copy of
/// its own, since the first link has the items removed.
Sides afterABreak() {
    const auto road = std::make_shared<Road>();
    const QString folder = Application::groupContainerPath();
    const auto side = [&](int daysEarlier) -> Measurement {
        Store &store = road->nadrix.container().store();
        store.database().exec("DELETE FROM NadrixHistoryItem");
        fillHistory(store, 1'000'000, daysEarlier);
        road->nadrix.save();
        const QString copy = homePath(QString("history-%1-days-earlier").arg(daysEarlier));
        run({"cp", "-r", folder, copy});
        return [road, folder, copy] {
            const QString work = copy + "-work";
            QDir(work).removeRecursively();
            run({"cp", "-r", copy, work});
            run({"sync"});
            QFile::remove(folder);
            QFile::link(work, folder);
            road->nadrix.start();
            // The first link's history sets the removal going, and the next ones come while it goes on.
            Duration duration = road->commandOfNadrix() + road->throughNadrix();
            QThread::msleep(300);
            duration += road->throughNadrix();
            road->nadrix.stop();
            return duration;
        };
    };
    const Measurement toExpire = side(60);
    const Measurement none = side(0);
    QDir(folder).removeRecursively();
    return {toExpire, none};
}

/// A link right after another while the History window shows the end of a long history, against the same with the
/// window closed.
Sides historyWindow() {
    const auto road = std::make_shared<Road>();
    road->addRulesAndHistory(0, 100'000);
    road->nadrix.start();
    // The second comes while the list takes in the first.
    const auto afterAnother = [road] {
        road->throughNadrix();
        QThread::msleep(60);
        return road->throughNadrix();
    };
    const auto isOpen = [road] { return windowsOf(road->nadrix.processID()).contains("Nadrix History"); };
    const auto withWindow = [road, afterAnother, isOpen] {
        road->nadrix.send({"--show", "history"});
        if (!waitForActiveWindow("Nadrix History"))
            throw Error("The History window did not appear.");
        xdotool({"mousemove", "--window", xdotool({"getactivewindow"}), "200", "300", "click", "1"});
        // Each step to the end reads a further page, and the bus is answered once it has.
        for (int limit = HistoryList::pageSize; limit < 101'000; limit += std::max(HistoryList::pageSize, limit / 2)) {
            xdotool({"key", "End"});
            QThread::msleep(100);
            for (int ping = 0; ping < 2; ++ping)
                road->nadrix.send({"--focus-hints"});
        }
        const Duration duration = afterAnother();
        xdotool({"key", "ctrl+w"});
        spinUntil([&] { return !isOpen(); });
        return duration;
    };
    return {withWindow, afterAnother};
}

Amount residentMemory(qint64 processID) {
    const QString table = readFile(QString("/proc/%1/smaps_rollup").arg(processID));
    return {QRegularExpression(R"(\bRss:\s+(\d+))").match(table).captured(1).toDouble() / 1024, "MB"};
}

/// Resident memory, which counts every page in use whoever shares it, so that other programs with the same libraries
/// do not change it as they change a proportional share. Both run at once, after Nadrix has taken 100 links.
Sides idleMemory() {
    const auto road = std::make_shared<Road>();
    road->nadrix.start();
    for (int link = 0; link < 100; ++link)
        road->throughNadrix();
    const qint64 bare = startDetached({{QFile::encodeName(Bundle::contentsPath("Tests/bare-window"))}});
    if (!waitForActiveWindow("bare-window"))
        throw Error("The bare window did not appear.");
    return {[road] { return residentMemory(road->nadrix.processID()); }, [bare] { return residentMemory(bare); }};
}

const Registration registrations[] = {
    Registration({.name = "open-beside-history", .limit = 1.2, .prepare = historyWindow, .runs = 21}),
    Registration({.name = "open-at-scale", .limit = 1.5, .prepare = atScale, .runs = 21}),
    Registration({.name = "open-after-a-break", .limit = 1.5, .prepare = afterABreak, .runs = 15}),
    Registration({.name = "idle-memory", .limit = 1.75, .prepare = idleMemory, .runs = 5}),
    Registration({.name = "open-running", .limit = 0.5, .prepare = running}),
    Registration({.name = "open-with-script", .limit = 1, .prepare = withScript}),
    Registration({.name = "open-chooser", .limit = 2, .prepare = chooser, .runs = 51}),
    Registration({.name = "open-not-running", .limit = 1, .prepare = notRunning, .runs = 31}),
};

} // namespace
