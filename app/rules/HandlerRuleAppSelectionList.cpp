#include "app/rules/HandlerRuleAppSelectionList.h"

#include "app/tips/PopoverTip.h"
#include "platform/text/Localized.h"
#include "ui/apps/NadrixHandlerAppLabel.h"

using enum NadrixHandlerRuleShowApplicationsType;

HandlerRuleAppSelectionList::HandlerRuleAppSelectionList(NadrixHandlerRule *rule, TipsContainer &tips)
    //: Rule editor section header for the apps the rule launches
    : Section(localized("Launch")), m_rule(rule), m_tips(tips) {
    const Choices modes(rule->showApplicationsType,
                        {
                            //: Rule launch picker segment: show all apps of the handler
                            {all, {localized("All")}},
                            //: Rule launch picker segment: show all apps of the handler that are running
                            {allRunning, {localized("All (running)")}},
                            //: Rule launch picker segment: show only the apps selected below
                            {selected, {localized("Selected")}},
                            //: Rule launch picker segment: show only the selected apps that are running
                            {selectedRunning, {localized("Selected (running)")}},
                        });
    accessory(::segments("launchMode", localized("Launch"), modes));

    // A change from "All" to "Selected" starts with every switch on, as it was shown.
    const QList<NadrixHandlerApp *> apps = rule->handler()->apps();
    select(offersAll() ? QSet(apps.begin(), apps.end()) : rule->selectedApps());
    for (int position = 0; NadrixHandlerApp * app : apps)
        addRow(app, "launchApp." + QString::number(position++));

    popoverTip(this, tips, Tip::AlwaysShowApplicationListTip);
    popoverTip(this, tips, Tip::LaunchConfigurationTip);
}

bool HandlerRuleAppSelectionList::offersAll() const {
    return m_rule->showApplicationsType() == all || m_rule->showApplicationsType() == allRunning;
}

void HandlerRuleAppSelectionList::select(const QSet<NadrixHandlerApp *> &apps) {
    m_rule->selectedApps = apps;
    m_tips.onlyOneSelectedApp = apps.size() == 1;
}

void HandlerRuleAppSelectionList::addRow(NadrixHandlerApp *app, const QString &name) {
    const Binding<bool> isSelected(
        *m_rule, [this, app] { return offersAll() || m_rule->selectedApps().contains(app); },
        [this, app](bool isOn) {
            select(isOn ? m_rule->selectedApps() + QSet{app} : m_rule->selectedApps() - QSet{app});
        });
    auto *label = new NadrixHandlerAppLabel(app);
    row(hstack({expanding(label), ::toggle(name, label->accessibleName(), isSelected)}))
        .enabledWhen({*m_rule, [this] { return !offersAll(); }});
}
