/*
 * Lays out the General pane section by section, with controls bound directly to the settings, so
 * there is no step that applies them. Some rows hide or turn grey with the value of another
 * setting. Each time the pane appears, it also searches for handlers that other applications have
 * taken and opens a sheet to repair them.
 */
#include "app/shell/GeneralSettingsView.h"

#include "app/shell/Branding.h"
#include "app/shell/CheckForUpdates.h"
#include "app/shell/FixIssuesSheet.h"
#include "app/shell/LogView.h"
#include "app/tips/PopoverTip.h"
#include "app/watchdog/ConfigurationIssues.h"
#include "platform/bundle/Bundle.h"
#include "platform/text/Localized.h"

GeneralSettingsView::GeneralSettingsView(ObjectContext &objects, ConfigurationManager &settings)
    : m_settings(settings) {
    addBuildSection();
    addConfigurationSection();
    addAppSelectionSection();
    addDeveloperSection();
    // The callback keeps a reference to the object context, which must therefore outlive the pane.
    // Checking on appearance and not in the constructor finds what has changed since the last
    // visit.
    onAppear(this, [this, &objects] { offerToFixIssues(objects); });
}

void GeneralSettingsView::addBuildSection() {
    QPushButton *update = button(
        "checkForUpdates", checkForUpdatesTitle(), [this] { checkForUpdates(this, updaterController()); },
        "square.and.arrow.down");
    // Asked once, while the pane is built; the button does not follow later changes.
    update->setEnabled(updaterController().canCheckForUpdates());
    section(localized("Build"))
        .accessory(update)
        .row(hstack({(new Label(Bundle::version()))->selectable(),
                     (new Label(buildDetails(), TextStyle::body, Tone::secondary))->selectable(), flexibleSpace},
                    4));
}

void GeneralSettingsView::addConfigurationSection() {
    Section &rows = section(localized("Configuration"));
    rows.toggle("startAtLogin", localized("Start at login"), m_settings.shouldLaunchAtLogin)
        .help(localized(
            "We recommend starting Nadrix at login, so the first time you open the link, you will see the app selection instantly."));

    Row &showIcon =
        rows.toggle("showMenuBarItem", localized("Show menu bar icon"), m_settings.showMenuBarItem)
            .help(localized(
                "You can hide the menu bar icon. If you hide the menu bar icon, you can access the Nadrix Settings by opening Nadrix from the applications when it is already running."));
    // The tip is attached to the control inside the row, which is why the row was kept above.
    popoverTip(showIcon.control(), TipsContainer::shared(), Tip::GetToSettingsWithoutMenuBarIconTip);

    // The first field, the visible text, stays empty: the choice shows just its picture, and the
    // last field puts that into words.
    const auto icon = [](StatusBarIcon value, const QString &spoken) {
        return std::pair(value, ChoiceLabel{{}, menuBarImage(value), spoken});
    };
    // The choice of a picture matters only while the icon is shown, so the row follows that
    // toggle.
    rows.popUp("menuBarIcon", localized("Menu bar icon"),
               {m_settings.menuBarIcon,
                {icon(StatusBarIcon::current, localized("Current icon")),
                 icon(StatusBarIcon::previous, localized("Previous icon"))}})
        .shownWhen(m_settings.showMenuBarItem);

    rows.toggle("notificationsEnabled", localized("Check if Nadrix is a default app in background"),
                m_settings.notificationsEnabled)
        .help(localized(
            "Nadrix can run in background and check when other apps take ownership for the file types, url or mail links, and send you notification to fix it and take the ownership back.\nNotifications must be allowed by the system."));

    Choices::List<StoreHistoryPeriod> periods;
    // Built from the list of periods, so a period added there appears here too.
    for (const StoreHistoryPeriod period : allStoreHistoryPeriods)
        periods.append({period, {localizedName(period)}});
    rows.popUp("storeHistoryLogPeriod", localized("Store history of opened links and files"),
               {m_settings.storeHistoryLogPeriod, periods});

    rows.toggle("hideTips", localized("Disable tips"), m_settings.hideTips);
}

void GeneralSettingsView::addAppSelectionSection() {
    Section &rows = section(localized("App selection window"));
    rows.toggle("alwaysShowWindow", localized("Always show the Window (even with one app)"),
                m_settings.alwaysShowTheAppSelectionWindow)
        .help(localized(
            "By default Nadrix does not show the App Selection window, if there is only one application.\nYou can change that to Always show the Window, in that way you can copy the link to clipboard, for example.\nIf this is checked, Nadrix shows app selection dialog even with just one application.\nIf this unchecked, Nadrix opens URLs in this application."));

    using enum AppSelectionDialogSize;
    // The captures below refer to the setting itself and not to this local name, so they stay
    // valid after the method returns.
    auto &stored = m_settings.appSelectionSize;
    // The setting may be empty, but the radio group needs a value. An empty setting reads as
    // small, and nothing is stored until the user picks a size; after picking large, large is
    // stored and read back.
    const Binding<AppSelectionDialogSize> size(
        stored, [&stored] { return stored().value_or(small); }, [&stored](auto value) { stored = value; });
    rows.radioGroup("appSelectionSize", localized("Icon Size"),
                    {size,
                     {{small, {localized("Small")}},
                      {medium, {localized("Medium")}},
                      {large, {localized("Large")}},
                      {xlarge, {localized("X-Large")}},
                      {xxlarge, {localized("XX-Large")}}}});

    rows.toggle("reduceAnimation", localized("Reduce animation"), m_settings.appSelectionReduceAnimation);
}

void GeneralSettingsView::addDeveloperSection() {
    Section &rows = section(localized("Developer"));
    rows.toggle("scriptLogs", localized("Enable JavaScript logs"), m_settings.writeJavaScriptLogsToConsole);
    // Available only while script logs are switched on. Each click makes a new view with this pane
    // as its parent.
    Row &viewLogs = rows.button("viewLogs", localized("View logs…"),
                                [this] { (new LogView(this, ScriptExecutorLogger::shared()))->open(); })
                        .enabledWhen(m_settings.writeJavaScriptLogsToConsole);
    smallControl(viewLogs.control());
}

void GeneralSettingsView::offerToFixIssues(const ObjectContext &objects) {
    // Nothing is checked while no current version is stored. The second test prevents another
    // sheet from opening over the first when the pane appears again.
    if (!m_settings.currentVersion() || m_fixIssuesSheet)
        return;
    if (const auto handlers = findConfigurationIssues(objects); !handlers.isEmpty()) {
        auto *sheet = new FixIssuesSheet(this, handlers);
        // Remembered through a QPointer, which turns null once the sheet is destroyed, so that a
        // later appearance can offer the repair again.
        m_fixIssuesSheet = sheet;
        sheet->open();
    }
}
