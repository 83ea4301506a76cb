#include "app/entry/AppDelegate.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Widgets.h"

// The window of a first start would take the keyboard, and so dismiss a chooser that came before it.
TEST(StartUp, ShowsNoChooserInItsFirstSecond) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    const RecordingApp amber("amber"), birch("birch");
    const auto container = PersistentContainer::inMemory();
    NadrixSchemeHandler *web = addSchemeHandler(container->viewContext());
    addApp(web, amber);
    addApp(web, birch);
    ConfigurationManager settings(UserDefaults::standard());
    AppDelegate delegate(*container, settings, UserDefaults::standard());

    startTask(delegate.openURLs({"https://a.example/"}, {}));
    ASSERT_TRUE(waitUntil([] { return findWidget("chooser"); }));
    EXPECT_GE(sinceStart.elapsed(), 1000);
}
