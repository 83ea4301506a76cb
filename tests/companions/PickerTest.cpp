#include "Plindor/picker/AppDelegate.h"
#include "tests/companions/CompanionsFixture.h"

#include <QScreen>

using testing::ElementsAre;

class Picker : public Companions {
protected:
    QWidget &present() {
        plindor.present();
        EXPECT_TRUE(waitUntil([] { return QApplication::activeWindow() && QApplication::focusWidget(); }));
        return widget("plindor");
    }

    static QString focus() { return QApplication::focusWidget()->objectName(); }

    Plindor::AppDelegate plindor;
};

TEST_F(Picker, OffersOnlyBrowsersAndWrapsTheFocus) {
    QWidget &window = present();
    EXPECT_EQ(names("tile"), browsers);
    inspect(window, "plindor");
    EXPECT_EQ(focus(), "tile4");
    for (const auto &[key, tile] : {std::pair{Qt::Key_Right, "tile1"},
                                    {Qt::Key_Down, "tile1"},
                                    {Qt::Key_Left, "tile4"},
                                    {Qt::Key_Left, "tile3"}}) {
        pressKey(key);
        EXPECT_EQ(focus(), tile);
    }
    // Asked for again while it shows, it is filled anew and must not lose the keyboard.
    present();
    pressKey(Qt::Key_Right);
    EXPECT_EQ(focus(), "tile1");
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(findWidget("plindor"));

    for (int more = 0; more < 11; ++more)
        addApp(web, home)->appOrder = 50;
    addApp(web, notes)->appOrder = 99;
    nadrix.save();
    QWidget &crowded = present();
    pressKey(Qt::Key_Left);
    EXPECT_EQ(focus(), "");
    EXPECT_EQ(names("tile").size(), 15);
    EXPECT_TRUE(crowded.screen()->geometry().contains(widget("tile15").mapToGlobal(QPoint(127, 127))));
    inspect(crowded, "plindor-many");
}

TEST_F(Picker, AKeyThatIsHeldPicksOnce) {
    present();
    int picks = 0;
    for (const QAbstractButton *tile : widget("plindor").findChildren<QAbstractButton *>()) {
        tile->disconnect(SIGNAL(clicked(bool)));
        QObject::connect(tile, &QAbstractButton::clicked, [&picks] { ++picks; });
    }
    const std::tuple<Qt::Key, QString, int> cases[] = {{Qt::Key_Return, "\r", 1},
                                                       {Qt::Key_Space, " ", 1},
                                                       {Qt::Key_2, "2", 1},
                                                       {Qt::Key_5, "5", 0},
                                                       {Qt::Key_0, "0", 0}};
    for (const auto &[key, text, expected] : cases) {
        for (const auto &[type, isRepeat] : {std::pair{QEvent::KeyPress, false},
                                             {QEvent::KeyRelease, true},
                                             {QEvent::KeyPress, true},
                                             {QEvent::KeyRelease, false}}) {
            QKeyEvent event(type, key, {}, text, isRepeat);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        }
        EXPECT_EQ(std::exchange(picks, 0), expected) << key;
    }
}

TEST_F(Picker, TheTrayMenuIsReadAnewAndLaunchesWithoutTheWindow) {
    workApp->name = "R&D";
    nadrix.start();
    plindor.dockerMenu().popup({100, 100});
    EXPECT_EQ(plindor.dockerMenu().actions().at(3)->text(), browsers[3]);
    inspect(plindor.dockerMenu(), "plindor-menu");
    chooseMenuItem({"R&&D"});
    EXPECT_EQ(waitForLaunches(work).size(), 1);
    EXPECT_FALSE(findWidget("plindor"));
}

TEST_F(Picker, AFailedLaunchIsToldAndLeavesTheWindow) {
    present();
    AlertRecorder alerts;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    click("tile1");
    ASSERT_TRUE(waitUntil([&] { return !alerts.texts().isEmpty(); }));
    EXPECT_THAT(alerts.texts(), ElementsAre(Includes("Failed to open an application with Nadrix. ")));
    EXPECT_TRUE(findWidget("plindor"));
}
