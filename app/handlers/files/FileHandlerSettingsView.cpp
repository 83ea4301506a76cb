/*
 * Builds the page of a single file type and fits it to what can be said about its default
 * application. The warning row carries a fix button except for HTML files, which get a note with a
 * button of their own instead. Dotfiles and folders get a note that the default cannot be checked,
 * and folders a button too.
 */
#include "app/handlers/files/FileHandlerSettingsView.h"

#include "app/routing/DefaultApplication.h"
#include "platform/text/Localized.h"
#include "ui/theme/Symbols.h"

namespace {

// Returns the row so that the caller can tie its visibility to a state, as the HTML note does.
Row &addNote(Section &section, const QString &text, QWidget *action = nullptr) {
    return section.row(hstack({new IconView(symbol("exclamationmark.circle", Tone::accent)),
                               expanding((new Label(text))->wrapping()), action}));
}

} // namespace

FileHandlerSettingsView::FileHandlerSettingsView(NadrixFileHandler *handler) : HandlerPage(handler) {
    const QStringList name{handler->displayName()};
    const QString title = handler->isFolder() ? localized("folders handler") : localized("`%@` files handler");
    Section &general = section().header(markdownLabel(title, name, TextStyle::headline));
    addWarningSwitch(general);
    addWarning(general, markdownLabel(localized("Nadrix is not set as default application for **`%@`** files"), name),
               handler->isHtmlFile() ? nullptr : fixItButton());
    // The note shows only while the warning is due. Its button dereferences the content type, so
    // an HTML handler must have one.
    if (handler->isHtmlFile()) {
        addNote(general, localized("HTML files default application is the same as a default browser application"),
                setAsDefaultButton(*handler->utType()))
            .shownWhen(warningIsDue());
    }
    if (handler->isDotFile())
        addNote(general, localized("Nadrix cannot check if it a default app for dotfiles"));
    if (handler->isFolder())
        addNote(general, localized("Nadrix cannot check if it a default app for folders"),
                setAsDefaultButton(ContentType::folder()));
    addEditors();
}

/// Folders and HTML files get no "Fix it", yet the desktop keeps a default application for each.
QWidget *FileHandlerSettingsView::setAsDefaultButton(const ContentType &type) {
    QPushButton *control = button("setAsDefault", localized("Set as default"), {});
    // Runs once at creation, after a claim and whenever the window is activated. It outlives this
    // call, so it holds a copy of the type and not the reference.
    const auto update = [control, type] { control->setEnabled(!isNadrixDefault(type)); };
    connect(control, &QPushButton::clicked, this, [=, this] {
        // The claim is passed on as a callback, so the button and the page are refreshed inside
        // it, after the default was set, and not straight after the click.
        claimWhenItCanOpen(this, handler(), [=, this] {
            setNadrixAsDefault(type);
            update();
            refreshDefaultState();
        });
    });
    onWindowActivated(control, update);
    update();
    return control;
}
