/*
 * Builds a form section in which one setting governs the rest: the domain and timeout rows are
 * shown only while shouldResolveShorteners is on.
 */
#include "app/handlers/page/ShortenerSettingsView.h"

#include "app/handlers/page/ShortenerListEditSheet.h"
#include "platform/text/Localized.h"

ShortenerSettingsView::ShortenerSettingsView(ObjectContext &objects, ConfigurationManager &settings)
    : Section(
          localized("Redirects"),
          localized(
              "Automatically resolve redirects for a selected list of domains before applying rules or opening URLs.")) {
    toggle("resolveShorteners", localized("Resolve"), settings.shouldResolveShorteners);

    // Each click makes a new sheet with this section as its parent. The lambda keeps `objects` by
    // reference, so the context has to outlive the section.
    QWidget *edit = ::button("editShorteners", localized("Edit…"),
                             [this, &objects] { (new ShortenerListEditSheet(this, objects))->open(); });
    edit->setAccessibleDescription(localized("Domains"));
    row(localized("Domains"), edit).shownWhen(settings.shouldResolveShorteners);

    const QString timeout = localized("Redirect timeout");
    row(hstack({new Label(timeout), expanding(new Label(localized("(seconds)"), TextStyle::body, Tone::secondary)),
                numberField("redirectTimeout", timeout, settings.redirectsTimeout)},
               5))
        .shownWhen(settings.shouldResolveShorteners);
}
