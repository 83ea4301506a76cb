#include "Plindor/picker/AppDelegate.h"
#include "Quembly/widget/BrowserWidget.h"
#include "Sorvath/widget/HistoryWidget.h"
#include "Sorvath/widget/HistoryWidgetEntryView.h"
#include "Sorvath/widget/LinkRow.h"
#include "core/application/Application.h"
#include "core/store/Rows.h"
#include "platform/timeline/WidgetCenter.h"
#include "tests/companions/CompanionsFixture.h"
#include "ui/desktop/WidgetHost.h"

using testing::ElementsAre;

namespace {

void chooseInMenu(WidgetHost &host, const QString &title) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, {}, host.panelGeometry().center());
    QApplication::sendEvent(&host, &event);
    chooseMenuItem({title});
}

} // namespace

TEST_F(Companions, TheBrowserWidgetShowsThreeBrowsersAndReloadsByKind) {
    WidgetHost host(browserWidget(), UserDefaults::standard());
    host.present();
    EXPECT_EQ(names("tile"), browsers.first(3));
    inspect(host, "browser-widget");

    nadrix.objects().remove(homeApp);
    nadrix.save();
    WidgetCenter::reloadTimelines(WidgetCenter::browserWidget);
    EXPECT_TRUE(waitUntil([&] { return names("tile") == browsers.last(3); }));
}

TEST_F(Companions, TheHistoryWidgetFollowsAndRemembersItsMenu) {
    QStringList links{"file:///srv/notes/Plan%20B.md", "HTTPS://docs.example.org/a%20b?q=%3Cb%3E#top",
                      "mailto:ann@example.org?subject=Hi",
                      "https://tracker.example.com/projects/router/tickets/4711/comments?sort=newest",
                      "http://localhost:8080"};
    for (int number = 0; number < 9; ++number)
        links.append("https://news.example.net/story/" + QString::number(2040 + number));
    for (int age = 0; age < links.size(); ++age) {
        const auto item = std::make_shared<NadrixHistoryItem>();
        item->url = url(links[age]);
        item->timestamp = QDateTime::currentDateTime().addDays(-age);
        nadrix.container().history().record({item});
    }
    {
        WidgetHost host(historyWidget(), UserDefaults::standard());
        host.present();
        EXPECT_THAT(names("row"), ElementsAre("docs.example.org/a%20b?q=%3Cb%3E", Includes("tracker."),
                                              "localhost:8080", "news.example.net/story/2040"));
        inspect(host, "history-medium");
        chooseInMenu(host, "Large");
        ASSERT_TRUE(waitUntil([] { return names("row").size() == 10; }));
        inspect(host, "history-large");
        chooseInMenu(host, "Extra Large");
        chooseInMenu(host, "Do not list files");
        ASSERT_TRUE(waitUntil([] { return names("row").first() == "/srv/notes/Plan B.md"; }));
    }
    WidgetHost again(historyWidget(), UserDefaults::standard());
    again.present();
    EXPECT_EQ(again.panelGeometry().width(), 704);
    EXPECT_EQ(names("row").value(2), "ann@example.org?subject=Hi");
    inspect(again, "history-extra-large");
}

TEST(HistoryWidgetEntryView, ARowNamesTheUserAndPortThatTheLinkLeadsTo) {
    const std::pair<const char *, const char *> cases[] = {
        {"ssh://alice@build.example:2222", "alice@build.example:2222"},
        {"ssh://alice:secret@build.example/srv", "alice@build.example/srv"},
        {"https://shop.example:443/cart?id=1", "shop.example/cart?id=1"},
        {"https://shop.example:8443/", "shop.example:8443/"},
    };
    for (const auto &[link, shown] : cases)
        EXPECT_EQ(LinkRow(url(link), 0, 0).accessibleName(), shown) << link;
}

TEST(HistoryWidgetEntryView, ShowsAFailureInPlaceOfTheList) {
    const QString failure = "Failed to load history. The database disk image is malformed";
    WidgetConfiguration configuration = historyWidget();
    configuration.content = [&](const WidgetContext &) {
        return historyWidgetEntryView({.items = {url("https://a.example/")}, .error = failure}, RowTransition::none);
    };
    WidgetHost host(configuration, UserDefaults::standard());
    host.present();
    EXPECT_EQ(widget("error").property("text"), failure);
    EXPECT_FALSE(findWidget("header") || findWidget("row1"));
    inspect(host, "history-error");
}

TEST(UnusableStore, LeavesTheCompanionsEmptyAndStaysAsItIs) {
    const QString store = Application::groupContainerPath() + "/local.sqlite";
    const auto expectEmpty = [] {
        Plindor::AppDelegate plindor;
        WidgetHost browsers(browserWidget(), UserDefaults::standard()),
            history(historyWidget(), UserDefaults::standard());
        for (Companion *companion : std::initializer_list<Companion *>{&plindor, &browsers, &history})
            companion->present();
        EXPECT_FALSE(findWidget("tile1") || findWidget("row1") || findWidget("error"));
        inspect(widget("plindor"), "plindor-empty");
    };
    expectEmpty();
    EXPECT_FALSE(QFileInfo::exists(Application::groupContainerPath()));

    const QByteArray rubbish(4096, 'x');
    writeFile(store, rubbish);
    expectEmpty();
    EXPECT_EQ(readFile(store), rubbish);

    QFile::remove(store);
    PersistentContainer locked(Store::open(store, PersistentContainer::model(), Store::Access::readWrite));
    addApp(addSchemeHandler(locked.viewContext()), RecordingApp("org.example.Home"));
    locked.store().database().exec("PRAGMA locking_mode = EXCLUSIVE");
    locked.viewContext().save();
    expectEmpty();
}
