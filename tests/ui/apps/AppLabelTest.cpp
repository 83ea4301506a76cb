/*
 * Checks how an entry's name is split and wrapped into a label, and that icon and label widgets
 * follow later changes of the entry. The fixture keeps one app entry in an in-memory container;
 * tests set its properties and then read the text, the measured sizes or the painted pixels.
 */
#include "core/model/PersistentContainer.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Testing.h"
#include "ui/apps/NadrixHandlerAppIcon.h"
#include "ui/apps/NadrixHandlerAppLabel.h"

namespace {

using enum AppSelectionDialogSize;

// A plain colour survives scaling, so a single pixel of the result tells which picture was painted
// there.
PngImage filled(const QColor &color) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    return PngImage(image);
}

class AppLabel : public testing::Test {
protected:
    std::unique_ptr<PersistentContainer> container = PersistentContainer::inMemory();
    // The entry belongs to the container's context, so container has to be declared first.
    NadrixHandlerApp *app = addApp(addSchemeHandler(container->viewContext()), "/opt/Surf");
};

// An empty name falls back to Surf, from the path, and the profile Work becomes the detail, with a
// dash at large but not at xlarge. A double space in a given name splits it, and the ends are
// trimmed; without one, the name stays whole and no profile is added.
TEST_F(AppLabel, SplitsTheNameFromTheProfile) {
    const struct {
        const char *name;
        bool usesProfile;
        AppSelectionDialogSize size;
        const char *first, *second;
    } cases[] = {
        {"", false, small, "Surf", ""},
        {"", true, large, "Surf", "— Work"},
        {"", true, xlarge, "Surf", "Work"},
        {"Surf  at home ", true, small, "Surf", "at home"},
        {"Surf at home", false, small, "Surf at home", ""},
        {"My Surf", true, small, "My Surf", ""},
    };
    app->browserProfileName = "Work";
    for (const auto &[name, usesProfile, size, first, second] : cases) {
        app->name = name;
        app->browserUseProfiles = usesProfile;
        const AppLabelArtwork label(*app, {.size = size});
        EXPECT_EQ(label.name(), first) << name;
        EXPECT_EQ(label.detail(), second) << name;
    }
}

// The width is that of "My Web Bro". "My Web" fits and needs no second line, "My Web Browser"
// takes one if two are allowed, and a single long word has no place to break. Longer names stop at
// two lines.
TEST_F(AppLabel, ALongNameTakesASecondLineWhereItMay) {
    const QFont font;
    const int lineHeight = QFontMetrics(font).height();
    const struct {
        const char *name;
        int nameLines, extraLines;
    } cases[] = {
        {"My Web", 2, 0},
        {"My Web Browser", 1, 0},
        {"My Web Browser", 2, 1},
        {"My Web Browser for the Whole Family", 2, 1},
        {"MyWebBrowserForTheWholeFamily", 2, 0},
    };
    for (const auto &[name, nameLines, extraLines] : cases) {
        app->name = name;
        const AppLabelArtwork label(
            *app, {.size = xxlarge, .isLabelHorizontal = false, .isIconHorizontal = false, .nameLines = nameLines});
        const int width = QFontMetrics(font).horizontalAdvance("My Web Bro");
        const QSize size = label.sizeThatFits(font, width);
        EXPECT_EQ(size.height(), label.naturalSize(font).height() + extraLines * lineHeight) << name;
        if (extraLines > 0) {
            EXPECT_LE(size.width(), width) << name;
        }
    }
}

TEST_F(AppLabel, WidgetsFollowTheEntry) {
    NadrixHandlerAppIcon icon(app, xxxlarge);
    const NadrixHandlerAppLabel label(app);
    const int width = label.sizeHint().width();
    const auto colorAt = [&](QPoint offset) { return icon.grab().toImage().pixelColor(icon.rect().center() + offset); };
    // Near the badge's centre, which lies 0.4 and 0.35 of the side from the middle: for a side of
    // 96 that is 38.4 and 33.6.
    const QPoint badge(38, 34);

    app->name = "A much longer name";
    app->customIcon = filled(Qt::red);
    app->browserProfileIcon = filled(Qt::green);
    EXPECT_GT(label.sizeHint().width(), width);
    EXPECT_EQ(colorAt({}), Qt::red);
    // The profile icon is set but the overlay does not ask for it yet, so no badge may appear.
    EXPECT_NE(colorAt(badge), Qt::green);

    app->iconOverlay = "@profileicon";
    EXPECT_EQ(colorAt(badge), Qt::green);
    // In a 32 pixel icon the picture shrinks to 26.67 to make room for the badge, whose centre is
    // then at about (24, 22.7).
    EXPECT_EQ(AppIconArtwork(*app).toIcon().pixmap(32).toImage().pixelColor(24, 23), Qt::green);
}

} // namespace
