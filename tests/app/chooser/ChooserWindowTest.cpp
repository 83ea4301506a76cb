/*
 * Runs the chooser in its real window and checks what the user would see, along with the history,
 * launches and rules that follow. Each window test starts with another window open, from which the
 * chooser has to take the keyboard. show() hands a request to the presenter and waits for the
 * keyboard, because xdotool's keys go to whichever window has the focus. Focus, hover and closing
 * arrive as later events, so the tests poll for them with waitUntil() before they go on.
 */
#include "app/chooser/AppSelectorPresenter.h"
#include "app/chooser/AppSelectorWindow.h"
#include "platform/display/DisplayServer.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/workspace/Workspace.h"
#include "tests/app/chooser/ChooserFixture.h"
#include "tests/support/Widgets.h"
#include "ui/theme/Alerts.h"

#include <QScreen>
#include <QTest>

namespace {

// The command is split at single spaces, so no argument may contain one. A failed ASSERT leaves
// this helper only; the calling test is marked as failed but runs on.
void xdotool(const QString &command) {
    ASSERT_EQ(run(QStringList{"xdotool"} + command.split(' ')).exitCode, 0);
}

/// Until the X server says that the pointer is there: a window that has just moved may not be there yet.
void pointAt(const QWidget &target) {
    // Each round works out the centre afresh and moves the pointer again, so a target that shifts
    // in the meantime is followed. The inner wait gives the enter event time to arrive.
    const bool arrived = waitUntil([&] {
        const QPoint centre = target.mapToGlobal(target.rect().center());
        xdotool(QString("mousemove %1 %2").arg(centre.x()).arg(centre.y()));
        return QTest::qWaitFor([&] { return target.underMouse(); }, 200);
    });
    ASSERT_TRUE(arrived) << qPrintable(target.objectName());
}

// Window 0 stands for the whole screen, so this is the colour really visible there, whichever
// window painted it.
QColor screenColorAt(const QPoint &point) {
    return QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage().pixelColor(0, 0);
}

/// Real keys and clicks, through the X server and its window manager.
class ChooserWindow : public ChooserFixture {
protected:
    ChooserWindow() {
        // Out of the way of both windows, since a pointer resting on a row would move the
        // highlight.
        xdotool("mousemove 5 5");
        other.setGeometry(40, 40, 700, 500);
        // The corner test looks for this green behind the chooser, which opens at 300, 200 and so
        // above this window.
        other.setPalette(QPalette(Qt::green, Qt::green));
        showWindow(other);
    }

    void show(const OpenContextPtr &context, QPoint at = {300, 200}) {
        presenter.show({context}, at);
        ASSERT_TRUE(waitUntil([&] { return hasKeyboard(); }));
    }
    // Qt's own view of the active window is not enough: the X server must agree, or the next key
    // could go elsewhere.
    bool hasKeyboard() const { return window.isActiveWindow() && DisplayServer::hasKeyboard(*window.windowHandle()); }
    bool closes() const {
        return waitUntil([&] { return !window.isVisible(); });
    }
    // Needs a request on show, as it reads the row of the selected one.
    bool highlights(int row) const {
        return waitUntil([&] { return window.viewModel().selectedViewModel()->highlightedIndex()() == row; });
    }

    const RecordingApp mailer{"mailer", {.mimeTypes = {"x-scheme-handler/mailto"}}};
    QWidget other;
    ConfigurationManager &settings = ConfigurationManager::shared();
    AppSelectorPresenter presenter{*container, settings};
    // Bound from the presenter, so it must be declared after it. The same window serves one
    // request after another.
    AppSelectorWindow &window = presenter.windowForShowing();
};

TEST(ChooserPlacement, OpensWhereThereIsRoom) {
    // The frame spans x 100 to 1100 and y 20 to 620; the panel is 200 by 400. From x 900 it just
    // fits, while 901 puts it left of the pointer, at 701. From y 420 it goes above, at 20. From
    // 419 that would give 19, outside the frame, so it rests on the bottom edge at 620 - 400 =
    // 220.
    const QRect visibleFrame(100, 20, 1000, 600);
    const std::pair<QPoint, QPoint> cases[] = {
        {{150, 50}, {150, 50}},  {{900, 220}, {900, 220}}, {{901, 50}, {701, 50}},
        {{150, 420}, {150, 20}}, {{150, 419}, {150, 220}},
    };
    for (const auto &[pointer, topLeft] : cases)
        EXPECT_EQ(AppSelectorPresenter::topLeftPoint(pointer, {200, 400}, visibleFrame), topLeft) << pointer.y();
}

TEST_F(ChooserWindow, TakesTheKeyboardAndAnswersEveryKey) {
    apps[2]->customKey = "k";
    // Movement wraps round the three rows: Up from the first reaches cedar, and four Tabs end on
    // birch. In "3 ctrl+1 2" the 3 does nothing because cedar has its own key, and ctrl+1 is no
    // pick, which leaves 2 for birch. ctrl+c comes tenth, so the pasteboard ends up with link 10.
    const std::pair<const char *, const char *> cases[] = {
        {"Return", "userPicked amber amber"},
        {"Down space", "userPicked birch birch"},
        {"Up KP_Enter", "userPicked cedar cedar"},
        {"Tab Tab Tab Tab Return", "userPicked birch birch"},
        {"shift+Tab Return", "userPicked cedar cedar"},
        {"3 ctrl+1 2", "userPicked birch birch"},
        {"k", "userPicked cedar cedar"},
        {"Escape", "cancelled"},
        {"alt+F4", "cancelled"},
        {"ctrl+c", "cancelled"},
    };
    int number = 0;
    for (const auto &[keys, expected] : cases) {
        const QString link = QString("https://a.test/%1").arg(++number);
        // Fresh input to another window is what makes a window manager guard its focus.
        ASSERT_TRUE(waitUntil([&] { return other.isActiveWindow(); }));
        xdotool("key x");
        show(request({link}));
        xdotool(QString("key ") + keys);
        ASSERT_TRUE(closes()) << keys;
        EXPECT_EQ(outcome(link), expected) << keys;
    }
    EXPECT_EQ(Pasteboard::readURLs(), QList{url("https://a.test/10")});
}

TEST_F(ChooserWindow, ClosesOnLosingFocusButNotOnTheEchoOfAnEarlierClosing) {
    show(request({"https://first.test"}));
    // Answering closes the window, and the next show() follows at once. The focus loss of that
    // closing may arrive late and must not cancel the second request.
    window.viewModel().selectedViewModel()->openHighlighted();
    show(request({"https://second.test"}));
    xdotool("key Down");
    ASSERT_TRUE(highlights(1));
    // Empty means recorded but still unanswered; a link without an entry would give "not
    // recorded".
    EXPECT_EQ(outcome("https://second.test"), "");

    // This point lies on the other window, left of the chooser, so the click takes the focus away.
    xdotool("mousemove 100 120 click 1");
    ASSERT_TRUE(closes());
    EXPECT_EQ(outcome("https://second.test"), "cancelled");
}

TEST_F(ChooserWindow, StaysWhenAnAlertComesUp) {
    show(request({"https://a.test"}));
    bool alertWasActive = false;
    // The alert may hold the focus only briefly, so the signal notes it. Without the flag, the
    // wait below could succeed before the alert had become active.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &other,
                     [&] { alertWasActive = alertWasActive || (findWidget("alert") && !window.isActiveWindow()); });
    showAlert(nullptr, "About another link");
    widget("alert").activateWindow();
    ASSERT_TRUE(waitUntil([&] { return alertWasActive && hasKeyboard(); }));
    EXPECT_EQ(outcome("https://a.test"), "");
}

TEST_F(ChooserWindow, AnswersThePointerRequestByRequest) {
    show(request({"https://old.test"}));
    show(request({"https://a.test", "https://b.test"}, {apps[0], apps[1]}), {420, 260});
    EXPECT_EQ(window.panelGeometry().topLeft(), QPoint(420, 260));
    const int height = window.height();
    pointAt(widget("link0"));
    xdotool("click 1");
    ASSERT_TRUE(waitUntil([&] { return window.height() < height; }));
    // Rows are named by position, so the second link has moved up to link0.
    EXPECT_EQ(widget("link0").accessibleName(), "https://b.test");

    pointAt(widget("app1"));
    ASSERT_TRUE(highlights(1));
    xdotool("click 1");
    // The newer request offered two apps; a third row exists only once the older one has come
    // forward.
    pointAt(widget("app2"));
    xdotool("click 1");
    EXPECT_EQ(waitForLaunches(birch).at(0).arguments, QStringList{"https://b.test"});
    EXPECT_EQ(waitForLaunches(cedar).at(0).arguments, QStringList{"https://old.test"});
}

TEST_F(ChooserWindow, OffersRulesForWebLinksOnly) {
    settings.appSelectionSize = AppSelectionDialogSize::xlarge;
    show(request({"mailto:me@a.test"}, {apps[0], apps[1]}));
    EXPECT_FALSE(findWidget("app0Rules"));
    pressKey(Qt::Key_Escape);

    // Qt menus read a single & as a shortcut mark, so it has to appear doubled. The other
    // characters must come through as plain text.
    apps[1]->name = "R&D `*<b>`";
    const OpenContextPtr context = request({"https://www.a.test/page"});
    context->sourceApp.path = "/opt/**mail**";
    show(context);
    pointAt(widget("app1"));
    xdotool("click 3");
    auto &menu = widget<QMenu>("ruleMenu");
    QStringList titles;
    for (const QAction *action : menu.actions())
        titles.append(action->text());
    EXPECT_EQ(titles, (QStringList{"Always open domain a.test with R&&D `*<b>`",
                                   "Always open domain www.a.test with R&&D `*<b>`", "",
                                   "Always open from /opt/**mail** with R&&D `*<b>`"}));

    // Escape closes just the menu; the chooser stays open for the button, which offers the same
    // rules.
    xdotool("key Escape");
    ASSERT_TRUE(waitUntil([] { return !findWidget("ruleMenu"); }));
    click("app1Rules");
    chooseMenuItem({titles[0]});
    EXPECT_EQ(waitForLaunches(birch).size(), 1);
    EXPECT_EQ(web->rules().at(0)->name(), "a.test");
    EXPECT_EQ(web->rules().at(0)->useOnDomains(), QStringList{"*.a.test"});
}

TEST_F(ChooserWindow, OffersAnIPAddressOnlyAsAWhole) {
    show(request({"http://192.168.1.10/"}));
    xdotool("key Menu");
    const QList<QAction *> items = widget<QMenu>("ruleMenu").actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_THAT(items[0]->text(), Includes("domain 192.168.1.10 with"));
}

// As an address bar shows them, except a name whose scripts could pass for another.
TEST_F(ChooserWindow, OffersNamesAsPeopleReadThem) {
    // Only the host is turned into readable letters: in the last case the user name, the port and
    // the path's xn--a stay as they are.
    const struct {
        const char *link;
        QStringList titles;
        QString line;
    } cases[] = {
        {"https://www.xn--bcher-kva.de/",
         {"domain b\u00FCcher.de with", "domain www.b\u00FCcher.de with"},
         "https://www.b\u00FCcher.de/"},
        {"https://xn--pple-43d.com/", {"domain xn--pple-43d.com with"}, "https://xn--pple-43d.com/"},
        // Cyrillic letters only, which pass for "scope".
        {"https://xn--e1argc3h.com/x", {"domain xn--e1argc3h.com with"}, "https://xn--e1argc3h.com/x"},
        {"https://me@XN--bcher-kva.de:8443/xn--a",
         {"domain b\u00FCcher.de with"},
         "https://me@b\u00FCcher.de:8443/xn--a"},
    };
    int shown = 0;
    for (const auto &[link, titles, line] : cases) {
        show(request({link}));
        EXPECT_EQ(widget("link0").accessibleName(), line);
        inspect(window, "chooser-name-" + QString::number(++shown));
        xdotool("key Menu");
        const QList<QAction *> items = widget<QMenu>("ruleMenu").actions();
        // The loop below indexes both lists, so a different count has to end the test here.
        ASSERT_EQ(items.size(), titles.size()) << link;
        for (qsizetype index = 0; index < titles.size(); ++index)
            EXPECT_THAT(items[index]->text(), Includes(titles[index]));
        inspect(widget<QMenu>("ruleMenu"), "rule-menu-" + QString::number(titles.size()));
        xdotool("key Escape");
        ASSERT_TRUE(waitUntil([] { return !findWidget("ruleMenu"); }));
        pressKey(Qt::Key_Escape);
    }

    // The rule is named as shown, and its pattern keeps the name that cannot be mistaken.
    show(request({"https://www.xn--bcher-kva.de/"}));
    xdotool("key Down Menu");
    chooseMenuItem({widget<QMenu>("ruleMenu").actions().at(0)->text()});
    EXPECT_EQ(waitForLaunches(birch).size(), 1);
    EXPECT_EQ(web->rules().at(0)->name(), "b\u00FCcher.de");
    EXPECT_EQ(web->rules().at(0)->useOnDomains(), QStringList{"*.xn--bcher-kva.de"});
}

TEST_F(ChooserWindow, StaysWhenARuleCannotBeCreated) {
    // No handler covers httpx, so the rule cannot be made. The request must stay open with birch
    // highlighted, ready for Return.
    show(request({"httpx://a.test"}));
    xdotool("key Down Menu");
    chooseMenuItem({"Always open domain a.test with birch"});
    EXPECT_THAT(logText(), Includes("failed to create a rule. could not find handler"));
    xdotool("key Return");
    EXPECT_EQ(waitForLaunches(birch).size(), 1);
}

TEST_F(ChooserWindow, SharesItsLinksByMail) {
    Workspace::setDefaultApplication("mailer", "x-scheme-handler/mailto");
    show(request({"https://a.test/?q=%20&cc=x", "https://b.test"}));
    click("share");
    // Links are encoded whole, so %20 becomes %2520 and & becomes %26; a bare & would start a new
    // mailto field, here cc. %0D%0A separates the links.
    chooseMenuItem({"Mail"});
    EXPECT_EQ(waitForLaunches(mailer).at(0).arguments,
              QStringList{"mailto:?body=https%3A%2F%2Fa.test%2F%3Fq%3D%2520%26cc%3Dx%0D%0Ahttps%3A%2F%2Fb.test"});
}

TEST_F(ChooserWindow, ScrollsWhatTheScreenCannotHold) {
    settings.appSelectionSize = AppSelectionDialogSize::xxxlarge;
    QStringList links;
    while (links.size() < 80)
        links.append(QString("https://a.test/%1").arg(links.size()));
    while (web->apps().size() < 20)
        addApp(web, amber)->name = QString("long ").repeated(40);
    show(request(links), {1500, 900});
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.geometry()));
    EXPECT_EQ(window.width(), 440);
    EXPECT_FALSE(widget("link0").visibleRegion().isEmpty());

    // Up wraps from the first row to the last, which must be scrolled fully into view.
    pressKey(Qt::Key_Up);
    EXPECT_EQ(widget("app19").visibleRegion(), QRegion(widget("app19").rect()));
    inspect(window, "chooser-crowded");
}

TEST_F(ChooserWindow, HasNoBlackCornersWithOrWithoutACompositor) {
    // The round without a compositor comes first, because the one started in the second keeps
    // running.
    for (const bool composited : {false, true}) {
        if (composited) {
            startDetached({{"xcompmgr"}});
            ASSERT_TRUE(waitUntil(DisplayServer::hasCompositor));
        }
        show(request({"https://a.test"}));
        EXPECT_EQ(window.panelGeometry().topLeft(), QPoint(300, 200));
        // Without a compositor a mask has to cut the corners out; with one, no mask is set.
        EXPECT_EQ(window.mask().isEmpty(), composited);
        EXPECT_TRUE(waitUntil([&] { return screenColorAt({330, 203}) == window.palette().window().color(); }));
        // The panel's outermost pixel must show the green window behind. A darker green passes,
        // black does not.
        const QColor corner = screenColorAt({300, 200});
        EXPECT_TRUE(corner.green() > 150 && corner.red() == 0) << composited << qPrintable(corner.name());
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return other.isActiveWindow(); }));
    }
}

} // namespace
