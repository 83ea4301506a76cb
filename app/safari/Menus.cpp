/*
 * Reads Safari's menus by AppleScript and splits the output into titles. The language comes first:
 * detectSafariLanguage() derives it from the menu bar, and the profile menu functions need its
 * wording to find their menus. Both retrying functions absorb failed readings, whereas
 * listProfileMenuItems() lets them through.
 */
#include "app/safari/Menus.h"

#include "app/safari/Running.h"
#include "app/safari/Scripts.h"
#include "platform/text/Localized.h"

using namespace std::chrono_literals;

namespace Safari {

namespace {

constexpr int menuBarAttempts = 10;
constexpr int profileMenuAttempts = 5;

Task<QStringList> listItems(Environment environment, QString script) {
    const std::optional<QString> output = co_await runAppleScript(environment, script);
    if (!output) {
        //: Error when Nadrix cannot read Safari's menus to find profiles.
        throw SafariError(localized("Cannot list menu items for Safari."));
    }
    co_return output->split(", ", Qt::SkipEmptyParts);
}

} // namespace

Task<SafariLanguage> detectSafariLanguage(Environment environment, QString process) {
    QStringList menuBar;
    for (int attempt = 0; attempt < menuBarAttempts && menuBar.isEmpty(); ++attempt) {
        try {
            menuBar = co_await listItems(environment, Scripts::listMenuBarItems(process));
            // Skips the pause: the loop condition ends the loop, or tries again at once if the
            // list came back empty.
            continue;
        } catch (const Error &error) {
            logger.error("failed to list safari app menu items. %{public}s", error);
        }
        // No pause follows the last attempt, so ten failures wait nine times, 450 ms in all.
        if (attempt + 1 < menuBarAttempts)
            co_await environment.sleep(50ms);
    }
    co_return environment.languages->languageOf(menuBar);
}

Task<ProfileMenu> listProfileMenuItems(Environment environment, QString process, SafariLanguage language) {
    ProfileMenu menu;
    menu.titles = co_await listItems(environment, Scripts::listFileMenuItems(process, language));
    // Compares the whole first title with the New Window wording; a title that merely begins with
    // it does not count.
    menu.isNested = menu.titles.startsWith(language.newWindow);
    if (menu.isNested)
        menu.titles = co_await listItems(environment, Scripts::listNewWindowSubmenuItems(process, language));
    co_return menu;
}

Task<ProfileMenu> readProfileMenuItems(Environment environment, QString process, SafariLanguage language) {
    ProfileMenu menu;
    for (int attempt = 1; attempt <= profileMenuAttempts; ++attempt) {
        try {
            menu = co_await listProfileMenuItems(environment, process, language);
        } catch (const Error &) {
            // The same as an empty menu.
            menu = {};
        }
        if (!menu.titles.isEmpty())
            break;
        logger.info("Safari profile menu is not readable yet, attempt %ld", attempt);
        // Runs after the last attempt too, so five unsuccessful readings take at least one second.
        co_await environment.sleep(200ms);
    }
    co_return menu;
}

} // namespace Safari
