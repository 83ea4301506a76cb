/*
 * Sets the stage for tests of the Settings window: a RealNadrix that owns the store, a window over
 * the same objects, and three recording applications that declare different types. Tests usually
 * fill the store, call showTab() and then work through the widget helpers. Those find widgets by
 * name, so the tab has to be shown first.
 */
#pragma once

#include "app/routing/Handlers.h"
#include "app/shell/SettingsView.h"
#include "app/tips/TipsContainer.h"
#include "core/store/Rows.h"
#include "platform/bundle/Bundle.h"
#include "platform/text/Localized.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RealNadrix.h"
#include "tests/support/Widgets.h"

/// The Settings window, over the store that the real Nadrix reads once it is started.
class HandlersFixture : public testing::Test {
protected:
    HandlersFixture() {
        installTranslations(Bundle::contentsPath("Resources/translations"));
        // The configuration is shared, so tips are switched off here for each test. One that wants
        // them turns them on itself.
        ConfigurationManager::shared().hideTips = true;
    }

    void showTab(const QString &name) {
        window = std::make_unique<SettingsView>(objects, ConfigurationManager::shared());
        click(*window->findChild<QWidget *>("tab." + name));
        showWindow(*window);
    }

    /// Shows the window as it looks to someone who has closed the tips before this one.
    void inspectWithTip(Tip tip, const QString &name) {
        ConfigurationManager::shared().hideTips = false;
        // Closes the tips whose values are lower than this one's: for the tip with value 3, those
        // are 0, 1 and 2.
        for (int earlier = 0; earlier < int(tip); ++earlier)
            TipsContainer::shared().close(Tip(earlier));
        waitForWidget("tip");
        inspect(*window, name);
        ConfigurationManager::shared().hideTips = true;
    }

    static QWidget &openSheet(const QString &button, const QString &sheet) {
        click(button);
        showWindow(widget(sheet));
        return widget(sheet);
    }

    static void chooseFromRow(const QString &list, const QString &row, const QStringList &titles) {
        // The row has to be in the list, as indexOf() gives -1 for a missing text.
        openRowMenu(list, int(rowTexts(list).indexOf(row)));
        chooseMenuItem(titles);
    }

    /// Without the rows of the buttons.
    static QStringList sidebar(const QString &name) {
        processEvents();
        QStringList rows = rowTexts(name);
        rows.removeAll(QString());
        return rows;
    }

    QString stored(const QString &query) { return queryValue(objects.store().database(), query).toString(); }

    // SQLite then refuses writes on this connection but still answers queries, so stored() keeps
    // working while saves fail.
    void failSaves(bool fail) {
        objects.store().database().exec(fail ? "PRAGMA query_only = 1" : "PRAGMA query_only = 0");
    }

    static RecordingApp::Options opener(const QString &name, const QStringList &types, const QString &icon) {
        return {.name = name, .mimeTypes = types, .extraLines = "Icon=" + icon};
    }

    const RecordingApp browser{"firefox-esr", {.name = "Firefox ESR", .extraLines = "Icon=firefox-esr"}};
    const RecordingApp editor{
        "editor", opener("Editor", {"text/markdown", "text/plain", "inode/directory"}, "accessories-text-editor")};
    const RecordingApp terminal{"terminal", opener("Terminal", {"x-scheme-handler/ssh"}, "utilities-terminal")};
    RealNadrix nadrix;
    // A reference into nadrix, so it is declared after it. The window comes last and is destroyed
    // first, while the objects it shows still exist.
    ObjectContext &objects = nadrix.objects();
    std::unique_ptr<SettingsView> window;
};
