/*
 * Shows which file types, groups and schemes have been taken by another application, and takes
 * them back on confirmation. issueLabels() turns a handler into its rows according to its type.
 * The sheet does not own the handlers, and they must stay valid while it is open, because the
 * confirming button still uses them.
 */
#include "app/shell/FixIssuesSheet.h"

#include "app/routing/DefaultApplication.h"
#include "app/shell/Branding.h"
#include "app/watchdog/ConfigurationIssues.h"
#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "platform/text/Localized.h"

namespace {

QList<Label *> issueLabels(const NadrixHandler *handler) {
    if (const auto *file = dynamic_cast<const NadrixFileHandler *>(handler))
        return {markdownLabel(localized("File type **`%@`**"), {file->displayName()})};
    if (const auto *group = dynamic_cast<const NadrixFileGroupHandler *>(handler))
        return {markdownLabel(localized("Group **%@**"), {group->name()})};
    // The web handler stands for two schemes, and another browser may have taken either.
    QList<Label *> labels;
    // Whatever is neither a file nor a group is cast without a check, so a new kind of handler
    // needs its own branch above. Two taken schemes give two rows, none gives no row.
    for (const QString &scheme : schemesTakenFrom(*static_cast<const NadrixSchemeHandler *>(handler)))
        labels.append(markdownLabel(localized("Scheme **`%@:`**"), {scheme}));
    return labels;
}

} // namespace

FixIssuesSheet::FixIssuesSheet(QWidget *parent, const QList<NadrixHandler *> &handlers)
    : Sheet(parent, "fixIssues", localized("Found issues in configuration"), {640, 600}) {
    form()
        .section()
        .header(vstack({centered(new IconView(appIcon(), 64))}))
        .row((new Label(localized("Nadrix has found some issues that you might want to fix")))->wrapping()->centered());

    const QString heading = localized(
        "There are some handlers that are assigned to a different Nadrix app\n(an earlier version, a copy installed through an app-subscription service, or the App Store version)");
    Section &issues =
        form().section().header((new Label(heading, TextStyle::body, Tone::secondary))->wrapping()->centered());
    for (const NadrixHandler *handler : handlers) {
        for (Label *label : issueLabels(handler))
            issues.row(label);
    }

    addCancel({}, localized("Close"));
    // The list is copied, since the constructor's argument is only a reference.
    addConfirm(localized("Try to fix all"), [this, handlers] {
        // Fixing comes before closing: if it throws, accept() is not reached.
        fixAllIssues(handlers);
        accept();
    });
}
