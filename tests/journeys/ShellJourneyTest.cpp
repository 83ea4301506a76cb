#include "tests/journeys/Journey.h"

using ShellJourney = Journey;

TEST(FirstStart, ShowsTheSetupWindowAndThenSettings) {
    RealNadrix nadrix;
    nadrix.settings().currentVersion = std::nullopt;
    nadrix.start();
    ASSERT_TRUE(waitForActiveWindow("Nadrix Setup"));
    xdotool({"key", "Return", "Return", "Return"});
    EXPECT_TRUE(waitForActiveWindow("Nadrix Settings"));
}

TEST_F(ShellJourney, TheTrayIconComesAndGoesWithItsSettingAndItsMenuQuits) {
    startDetached(
        {{"trayer", "--edge", "top", "--align", "left", "--widthtype", "pixel", "--width", "100", "--height", "32"}});
    nadrix.start();
    const auto icon = [] {
        const QString tree = run({"xwininfo", "-name", "panel", "-tree"}).standardOutput;
        return QRegularExpression(R"((0x\w+) "Nadrix")").match(tree).captured(1);
    };
    ASSERT_TRUE(waitUntil([&] { return !icon().isEmpty(); }));

    // Without a window, opening Nadrix again leads to Settings, whose second switch hides the icon.
    nadrix.send({});
    ASSERT_TRUE(waitForActiveWindow("Nadrix Settings"));
    xdotool({"key", "Tab", "Tab", "space"});
    ASSERT_TRUE(waitUntil([&] { return icon().isEmpty(); }));
    xdotool({"key", "space"});
    ASSERT_TRUE(waitUntil([&] { return !icon().isEmpty(); }));

    ASSERT_TRUE(waitUntil([&] {
        xdotool({"mousemove", "--window", icon(), "10", "10", "click", "3", "sleep", "0.3", "key", "Up", "Return"});
        return nadrix.processID() == 0;
    }));
    EXPECT_EQ(nadrix.waitForExit(), 0);
}
