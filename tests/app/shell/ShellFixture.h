/*
 * Sets up the ground that the shell's tests share: recorded applications in place of real ones, a
 * store in memory, the shared settings and a shell that collects the links it would route.
 */
#pragma once

#include "app/shell/Shell.h"
#include "platform/bundle/Bundle.h"
#include "platform/text/Localized.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Widgets.h"
#include "ui/windows/Windows.h"

/// The shell on an empty store, on a desktop with two browsers.
class ShellFixture : public testing::Test {
protected:
    ShellFixture() { installTranslations(Bundle::contentsPath("Resources/translations")); }

    static QWidget &open(WindowID id) {
        QWidget &window = *openWindow(id);
        showWindow(window);
        return window;
    }

    // The order of the members matters: the shell is built last, from the store and settings above
    // it, and is destroyed first, while they still exist.
    const RecordingApp nadrix{"app.tarvelin.Nadrix", {.mimeTypes = {}, .extraLines = {}}};
    const RecordingApp chromium{"chromium", {.name = "Chromium", .extraLines = "Icon=chromium"}};
    const RecordingApp firefox{"firefox-esr", {.name = "Firefox ESR", .extraLines = "Icon=firefox-esr"}};
    const std::unique_ptr<PersistentContainer> container = PersistentContainer::inMemory();
    ObjectContext &objects = container->viewContext();
    ConfigurationManager &settings = ConfigurationManager::shared();
    QList<URL> routed;
    Shell shell{*container, settings, UserDefaults::standard(), [this](const QList<URL> &urls) { routed += urls; }};
};
