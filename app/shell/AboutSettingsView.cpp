/*
 * Fills the About pane from top to bottom: a note on the translation for languages other than
 * English, the welcome text with its links, and the button that exports the log.
 */
#include "app/shell/AboutSettingsView.h"

#include "LogExport/LogExportSheet.h"
#include "platform/help/Help.h"
#include "platform/text/Localized.h"
#include "ui/theme/Symbols.h"

AboutSettingsView::AboutSettingsView(const QString &interfaceLanguage) {
    if (interfaceLanguage != "en") {
        // For "de" the text is "Nadrix translation (de)", so that a report names its language.
        const URL report = supportMail("Nadrix translation (" + interfaceLanguage + ')');
        section().row(hstack({new IconView(symbol("character.bubble")),
                              expanding(new Label(localized("This translation was made with AI."))),
                              link("reportTranslation", localized("Report a problem…"), report)}));
    }

    //: The welcome text of the About pane, in Markdown. Each %@ is the address of a link.
    const QString welcome = localized(
        "Hello, and thank you for using Nadrix.\n\n"
        "Nadrix sends every link and file to the application that you want for it. The [help pages](%@) show how to set it up and answer the usual questions, from [patterns](%@) to [scripts](%@).\n\n"
        "If something does not work, or you have an idea, [write to us](%@). The log helps us to find a problem; you can export it below. It can name links that you opened, so look through it before you send it.");
    // Matched to the %@ marks by position: help pages, patterns, scripts, mail. A link added to
    // the text needs its address at the same place in this list.
    const QStringList addresses{helpPage().absoluteString(), helpPage("patterns").absoluteString(),
                                helpPage("scripts").absoluteString(), supportMail("Nadrix").absoluteString()};
    Section &about = section(localized("About"));
    about.row(named(markdownLabel(welcome, addresses), "welcome", localized("About")));
    // The flexible space takes the remaining width and keeps the button at its own size.
    about.row(hstack({smallControl(logExportButton()), flexibleSpace}));
}
