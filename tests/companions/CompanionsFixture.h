#pragma once

#include "tests/journeys/Journey.h"
#include "tests/support/Widgets.h"

/// The web handler holds, in this order: Home, something that is no browser, Work, and two profiles of Chromium.
class Companions : public Journey {
protected:
    Companions() {
        addApp(web, notes);
        workApp->appOrder = 3;
        for (const QString profile : {"Personal", "Acme Corp"}) {
            NadrixHandlerApp *app = addApp(web, chromium);
            app->appOrder = 10 + int(web->apps().size());
            app->browserUseProfiles = true;
            app->browserProfileName = profile;
            app->browserProfileDisplayName = profile;
        }
        nadrix.save();
    }

    /// The accessible names of "<prefix>1", "<prefix>2" and so on.
    static QStringList names(const QString &prefix) {
        QStringList names;
        while (const QWidget *item = findWidget(prefix + QString::number(names.size() + 1)))
            names.append(item->accessibleName());
        return names;
    }

    const RecordingApp notes{"org.example.Notes", {.mimeTypes = {"text/plain"}, .extraLines = ""}};
    const RecordingApp chromium{"chromium", {.name = "Chromium", .extraLines = "Icon=chromium"}};
    const QStringList browsers{"Home Browser", "Work Browser", "Chromium — Personal", "Chromium — Acme Corp"};
};
