/*
 * Lists the applications a rule accepts links from and adds more through a picker. Changes are
 * written to the rule, whose observer copies them to m_entries, and the list follows that copy.
 */
#include "app/rules/conditions/HandlerRuleEditConditionsSourceAppsView.h"

#include "app/rules/model/Sorting.h"
#include "platform/text/Localized.h"
#include "platform/workspace/Icons.h"
#include "ui/sheet/ApplicationPicker.h"

#include <QDir>
#include <QTimer>

namespace {

/// As the chooser shows it; the entry's file is only its tool tip.
ListItem describe(const QString &entry) {
    // Makes different spellings of a path look alike: "/opt/app/" and "/opt//app" both become
    // "/opt/app".
    const QString path = QDir::cleanPath(entry);
    return {.title = NadrixHandlerApp::getNameFromPath(path), .icon = Icons::forApplication(path), .help = path};
}

// Reads the rule's entries when the picker delivers its choice, so that it adds to the list as it
// is then.
void addSourceApps(NadrixHandlerRule *rule, const QStringList &paths) {
    QStringList entries = rule->useOnSourceApps();
    for (const QString &path : paths)
        entries.append(QDir::cleanPath(path));
    rule->useOnSourceApps = inPlainOrder(entries);
}

} // namespace

HandlerRuleEditConditionsSourceAppsView::HandlerRuleEditConditionsSourceAppsView(NadrixHandlerRule *rule,
                                                                                 Property<bool> &useCondition)
    : ConditionBlock("sourceApps", localized("Execute only when sent from one of the following apps"), useCondition,
                     [rule] { rule->useOnSourceApps.set({}); }) {
    const auto add = [this, rule] {
        (new ApplicationPicker(this, [rule](const QStringList &paths) { addSourceApps(rule, paths); }))->open();
    };

    rule->observe(this, [this, rule] { m_entries = rule->useOnSourceApps(); });
    // The items are the entries as stored, not as describe() cleans them, so a removal finds them
    // in the rule again.
    fill(new ListEditor<QString>(
        m_entries,
        {
            .name = "sourceApps",
            .title = localized("Applications"),
            .emptyText = localized("No apps selected."),
            .items = [this] { return m_entries(); },
            .describe = describe,
            .addButton = symbolButton("sourceApps.add", localized("Add app…"), add, "plus"),
            .remove =
                [rule](const QStringList &gone) { rule->useOnSourceApps = without(rule->useOnSourceApps(), gone); },
        }));
    // The picker needs this block as its parent, so it opens once the constructor has returned and
    // the block is in place.
    if (rule->useOnSourceApps().isEmpty())
        QTimer::singleShot(0, this, add);
}
