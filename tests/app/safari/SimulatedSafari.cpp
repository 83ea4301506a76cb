/*
 * Plays the Safari application for tests by keeping a list of windows, front first, on which two
 * ways of control act. Direct calls arrive through Application, Window and Tab, while script text
 * is reduced to a Statement and compared with the known commands. execute() runs commands that can
 * change windows, and runInterpreter() answers questions about the menus. Wording that matches no
 * known command is an error, so a change to the scripts needs a matching change here.
 */
#include "tests/app/safari/SimulatedSafari.h"

using namespace std::chrono_literals;

namespace {

struct Tab : ScriptedTab {
    std::optional<QString> url() const override { return link; }
    void setURL(const QString &url) override { link = url; }

    QString link = "favorites://";
};

} // namespace

struct SimulatedSafari::Window : ScriptedWindow {
    std::optional<qint64> id() const override { return number; }
    std::optional<QString> name() const override { return profile + " — " + (current ? *current->url() : ""); }
    std::optional<QList<ScriptedTab::Ptr>> tabs() const override { return allTabs; }
    ScriptedTab::Ptr addTab() override { return allTabs.emplaceBack(std::make_shared<Tab>()); }
    void setCurrentTab(const ScriptedTab::Ptr &tab) override { current = tab; }

    qint64 number = 0;
    QString profile;
    QList<ScriptedTab::Ptr> allTabs;
    ScriptedTab::Ptr current;
};

struct SimulatedSafari::Application : ScriptedApplication {
    explicit Application(SimulatedSafari &safari) : safari(safari) {}

    void activate() override { safari.start(); }
    // Calls start() just as activate() does, so asking can itself change the answer.
    bool isRunning() const override {
        safari.start();
        return safari.isRunning;
    }
    std::optional<ScriptedWindows> windows() const override {
        if (safari.isRunning)
            return ScriptedWindows(safari.m_windows.begin(), safari.m_windows.end());
        eventDidFail(Error("no answer"));
        return std::nullopt;
    }

    SimulatedSafari &safari;
};

/// A line, with "$" in place of each string and "#" in place of each number.
struct SimulatedSafari::Statement {
    explicit Statement(const QString &line) : form(line.trimmed()) {
        static const QRegularExpression value(R"re("((?:[^"\\]|\\.)*)"|\d+(?:\.\d+)?)re");
        static const QRegularExpression escape(R"(\\(.))");
        // Each round replaces the leftmost value, and the marks contain no quotes or digits, so
        // the loop ends. The line click menu item 3 of menu 1 of menu bar item "File" of menu bar
        // 1 leaves "File" in strings and 3, 1, 1 in numbers. Digits inside quotes go with their
        // string. A fraction such as 0.1 is stored as 0, since toLongLong() cannot read it.
        for (QRegularExpressionMatch match; (match = value.match(form)).hasMatch();) {
            if (match.hasCaptured(1))
                strings.append(match.captured(1).replace(escape, "\\1"));
            else
                numbers.append(match.captured().toLongLong());
            form.replace(match.capturedStart(), match.capturedLength(), match.hasCaptured(1) ? "$" : "#");
        }
    }

    // Numbers are left out of the comparison; perform() reads the one it needs from numbers.
    bool is(const QString &expected, const QStringList &values = {}) const {
        return form == expected && strings == values;
    }

    QString form;
    QStringList strings;
    QList<qint64> numbers;
};

SimulatedSafari::SimulatedSafari() {
    // The shared environment points into this object until the destructor puts m_previous back, so
    // calls that use it have to finish first.
    Safari::Environment::shared() = {this, &m_languages, std::bind_front(&SimulatedSafari::sleep, this)};
}

SimulatedSafari::~SimulatedSafari() {
    Safari::Environment::shared() = m_previous;
}

void SimulatedSafari::addWindow(const QString &profile, const QStringList &links) {
    const auto window = std::make_shared<Window>();
    window->number = ++m_lastWindowID;
    window->profile = profile;
    // The last link ends up current; an empty list gives a window with neither tabs nor a current
    // tab.
    for (const QString &link : links)
        (window->current = window->addTab())->setURL(link);
    m_windows.prepend(window);
}

QStringList SimulatedSafari::windows() const {
    QStringList result;
    for (const auto &window : m_windows) {
        QString &text = result.emplaceBack(window->profile + ':');
        for (const ScriptedTab::Ptr &tab : window->allTabs)
            text += (tab == window->current ? " *" : " ") + *tab->url();
    }
    return result;
}

ScriptedApplication::Ptr SimulatedSafari::application(const QString &bundleIdentifier) {
    return isInstalled && bundleIdentifier == "com.apple.Safari" ? std::make_shared<Application>(*this) : nullptr;
}

Task<ScriptOutcome> SimulatedSafari::execute(QString source) {
    // Recorded before the failure check, so tests see failed scripts as well.
    scripts.append(source);
    co_await QCoro::sleepFor(0ms);
    if (fails(source))
        co_return failure;
    // Lines before an unknown one have already taken effect when the error is returned.
    for (const QString &line : source.split('\n', Qt::SkipEmptyParts)) {
        if (!perform(Statement(line)))
            co_return ScriptOutcome{.errorMessage = "cannot do: " + line};
    }
    co_return ScriptOutcome();
}

Task<ProcessResult> SimulatedSafari::runInterpreter(Command command, ProcessOptions options) {
    const QString script = command.arguments.takeLast();
    EXPECT_EQ(command.arguments.join(' '), "/usr/bin/osascript -e");
    EXPECT_EQ(options.timeLimit, 10s);
    if (fails(script))
        co_return listingFailure;
    // A browser that is not running and a script that list() does not know both give exit code 1
    // and no output.
    const auto items = isRunning ? list(Statement(script)) : std::nullopt;
    co_return ProcessResult{.exitCode = !items, .standardOutput = items ? items->join(", ").toUtf8() + '\n' : ""};
}

bool SimulatedSafari::fails(const QString &script) {
    // The order of the checks matters, as failures is used up just by scripts that contain
    // failsOn. With failures = 3 the first three of them fail and the fourth goes through.
    return !failsOn.isEmpty() && script.contains(failsOn) && failures-- > 0;
}

Task<> SimulatedSafari::sleep(std::chrono::milliseconds duration) {
    pauses.append(int(duration.count()));
    co_return;
}

QStringList SimulatedSafari::profileMenu() const {
    QStringList items;
    for (const QString &profile : profiles)
        items.append(newProfileWindow.arg(profile));
    // In the submenu the private entry comes first, so Personal is item 2 and Work item 3. In the
    // flat menu it comes last, and Personal is item 1.
    items.insert(isNested ? 0 : items.size(), newPrivateWindow);
    return items;
}

QStringList SimulatedSafari::fileMenu() const {
    return (isNested ? QStringList(newWindow) : profileMenu()) << "New Tab";
}

std::optional<QStringList> SimulatedSafari::list(const Statement &statement) const {
    if (statement.is("tell application $ to get name of every menu bar item of menu bar # of process $",
                     {"System Events", name}))
        return QStringList{"Apple", name, file, edit, "View"};
    if (statement.is("tell application $ to get the name of every menu item of menu # of menu bar item $ of menu bar # "
                     "of process $",
                     {"System Events", file, name}))
        return fileMenu();
    if (statement.is("tell application $ to tell process $ to tell menu item $ of menu # of menu bar item $ of menu "
                     "bar # to get the name of every menu item of menu #",
                     {"System Events", name, newWindow, file}))
        return profileMenu();
    return std::nullopt;
}

bool SimulatedSafari::perform(const Statement &statement) {
    // value() returns an empty string for index -1, and zero below for a missing number, so lines
    // without values need no special case.
    const QString text = statement.strings.value(statement.strings.size() - 1);
    const qint64 number = statement.numbers.value(0);
    if (statement.is("tell application $ to activate", {name}) || statement.is("activate"))
        return isRunning = true;
    if (statement.is("tell application $", {name}) || statement.is("tell application $", {"System Events"}) ||
        statement.is("tell process $", {name}) || statement.is("end tell") || statement.is("delay #"))
        return true;
    if (statement.form.startsWith("keystroke $ using "))
        return press(text, statement.form.section(" using ", 1));
    if (statement.form == "keystroke $") {
        m_typed += text;
        return true;
    }
    if (statement.is("keystroke return") && !m_windows.isEmpty()) {
        // Typed text gathers in m_typed until return sends it to the current tab; the exchange
        // empties it for the next link.
        m_windows.first()->current->setURL(std::exchange(m_typed, {}));
        return true;
    }
    // Scripts count menu items from one. An index out of range yields an empty title, which
    // click() refuses.
    if (statement.is("click menu item # of menu # of menu bar item $ of menu bar #", {file}))
        return click(fileMenu().value(number - 1));
    if (statement.is("click menu item # of menu # of menu item $ of menu # of menu bar item $ of menu bar #",
                     {newWindow, file}))
        return isNested && click(profileMenu().value(number - 1));
    if (statement.is("tell application $ to set index of window id # to #", {name})) {
        // Brings the window to the front and keeps the order of the others. With raisesWindows off
        // nothing moves, yet the command succeeds, so the caller has to look at the windows to
        // notice.
        std::ranges::stable_partition(m_windows, [&](auto window) { return raisesWindows && window->id() == number; });
        return true;
    }
    if (statement.is("tell application $ to close (every window whose name is $)", {name, text})) {
        m_windows.removeIf([&](const auto &window) { return window->name() == text; });
        return true;
    }
    return false;
}

bool SimulatedSafari::press(const QString &key, const QString &modifiers) {
    // The digit is a zero-based index into profiles; past the end it gives an empty name, for
    // which no window opens.
    if (modifiers == "{shift down, command down, option down}")
        return openProfile(profiles.value(key.toInt()));
    if (key == "n" && modifiers == "{shift down, command down}")
        return click(newPrivateWindow);
    if (modifiers != "{command down}")
        return false;
    if (key == "n")
        addWindow(m_windows.isEmpty() ? profiles.first() : m_windows.first()->profile);
    else if (key == "t")
        m_windows.first()->current = m_windows.first()->addTab();
    return key == "n" || key == "t" || key == "l";
}

bool SimulatedSafari::click(const QString &title) {
    if (title == newPrivateWindow)
        addWindow("Private");
    // There is no early exit, so a title shared by several profiles opens each of them.
    for (const QString &profile : std::as_const(profiles)) {
        if (title == newProfileWindow.arg(profile))
            openProfile(profile);
    }
    // Titles without an effect, such as "New Tab", count as clicked too.
    return !title.isEmpty();
}

bool SimulatedSafari::openProfile(const QString &profile) {
    // Counts down on each call: with ignoredOpens = 2 two opens do nothing and the third adds a
    // window. The result is true either way, as for a click that was accepted but opened nothing.
    if (ignoredOpens-- <= 0 && !profile.isEmpty())
        addWindow(profile);
    return true;
}
