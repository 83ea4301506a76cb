/*
 * Builds the settings page of one scheme handler on top of HandlerPage: a general section with the
 * warning about the default application, the editors, and for a mail handler an advanced section.
 * The handler's state drives the texts and the enabled rows.
 */
#include "app/handlers/schemes/SchemeHandlerView.h"

#include "app/tips/PopoverTip.h"
#include "core/catalogue/URLTypeScheme.h"
#include "platform/help/Help.h"
#include "platform/text/Localized.h"

namespace {

QString warningText(const NadrixSchemeHandler &handler) {
    return handler.isMailHandler() && handler.supportAdditionalScheme()
               ? localized("Nadrix is not set as default application for **`%@:`**  or **`message:`** URLs")
               : localized("Nadrix is not set as default application for **`%@:`** URLs");
}

} // namespace

SchemeHandlerView::SchemeHandlerView(NadrixSchemeHandler *handler) : HandlerPage(handler) {
    const auto known = URLTypeScheme::fromRawValue(handler->scheme());
    // A scheme missing from the catalogue has no display name, so its section gets an empty title
    // and a help button instead.
    Section &general = section(known ? known->info().displayName : QString());
    if (!known)
        general.accessory(symbolButton(
            "schemeHelp", localized("Help"), [] { openHelp(helpPage("handlers")); }, "questionmark.circle"));
    addWarningSwitch(general);
    Label *warning = markdownLabel({});
    // The wording depends on supportAdditionalScheme, so the text is made anew when the handler
    // changes, not just once.
    handler->observe(warning, [=] { warning->setText(markdownToHtml(warningText(*handler), {handler->scheme()})); });
    addWarning(general, warning, fixItButton());
    addEditors();
    if (handler->isMailHandler())
        addMailSection(handler);
}

void SchemeHandlerView::addMailSection(NadrixSchemeHandler *handler) {
    const QString title = localized("Enable `message:` scheme support");
    // The visible label renders the backticks as Markdown; the toggle's own name is plain text, so
    // they are removed.
    QWidget *support =
        toggle("messageScheme", QString(title).remove('`'), savedAtOnce(handler->supportAdditionalScheme));
    // The cast is unchecked and relies on toggle() returning a button. clicked comes from the
    // user's action and not from setChecked().
    connect(static_cast<QAbstractButton *>(support), &QAbstractButton::clicked, this,
            [this] { refreshDefaultState(); });

    Section &advanced = section(localized("Advanced"));
    advanced.row(hstack({expanding(markdownLabel(title)), support})).enabledWhen(handler->enabled);
    popoverTip(&advanced, TipsContainer::shared(), Tip::MailToMessageSchemeTip);
}
