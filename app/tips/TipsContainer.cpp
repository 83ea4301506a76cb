/*
 * Picks the tip that each group shows and remembers which ones the user has closed. Facts set from
 * outside feed rulesHold, and currentTip combines its answer with hideTips and the stored closings
 * anew on each call. A change of a fact, of hideTips or of a closing is passed on as changed(),
 * upon which PopoverTip.cpp asks isCurrent again.
 */
#include "app/tips/TipsContainer.h"

#include "core/application/Application.h"
#include "platform/log/Logger.h"

namespace {

using enum Tip;

struct Membership {
    Tip tip;
    TipGroup group;
    /// Under which its closing is stored.
    const char *identifier;
};

// The order of the rows is the order of precedence, as currentTip takes the first fit in a group.
// The identifiers are part of stored keys: changing one would bring back a tip that the user has
// closed.
constexpr Membership memberships[] = {
    {GetToSettingsWithoutMenuBarIconTip, TipGroup::general, "GetToSettingsWithoutMenuBarIconTip"},
    {AddApplicationTip, TipGroup::handler, "AddApplicationTip"},
    {DoubleClickTip, TipGroup::handler, "DoubleClickTip"},
    {RemoveAllApplicationTip, TipGroup::handler, "RemoveAllApplicationTip"},
    {RulesOrderTip, TipGroup::handler, "RulesOrderTip"},
    {AddRuleTip, TipGroup::handler, "AddRuleTip"},
    {RemoveTrackingParametersTip, TipGroup::handler, "RemoveTrackingParametersTip"},
    {MailToMessageSchemeTip, TipGroup::handler, "MailToMessageSchemeTip"},
    {AlwaysShowApplicationListTip, TipGroup::ruleEdit, "AlwaysShowApplicationListTip"},
    {AddConditionsTip, TipGroup::ruleEdit, "AddConditionsTip"},
    {LaunchConfigurationTip, TipGroup::ruleEdit, "LaunchConfigurationTip"},
    {AppEditChangeIconTip, TipGroup::appEdit, "AppEditChangeIconTip"},
};

// The result of the search is dereferenced unchecked, so each Tip needs a row in the table.
const Membership &membershipOf(Tip tip) {
    return *std::ranges::find(memberships, tip, &Membership::tip);
}

// Gives "closed/AddRuleTip" for AddRuleTip.
QString closedKey(Tip tip) {
    return QString("closed/") + membershipOf(tip).identifier;
}

} // namespace

TipsContainer::TipsContainer(const QString &datastorePath, ConfigurationManager &settings)
    : m_datastore(datastorePath), m_settings(settings) {
    const std::initializer_list<const Observable *> facts = {
        &menuBarIconIsHidden, &rulesCount,   &hasApps,          &alwaysShowTheAppSelectionWindowIsOn,
        &onlyOneSelectedApp,  &noConditions, &settings.hideTips};
    for (const Observable *fact : facts)
        connect(fact, &Observable::changed, this, &Observable::changed);

    const auto followAlwaysShow = [this] {
        alwaysShowTheAppSelectionWindowIsOn = m_settings.alwaysShowTheAppSelectionWindow();
    };
    settings.alwaysShowTheAppSelectionWindow.onAssigned(this, followAlwaysShow);
    settings.showMenuBarItem.onAssigned(this, [this] { menuBarIconIsHidden = !m_settings.showMenuBarItem(); });

    if (const QString problem = m_datastore.problem(); !problem.isEmpty())
        applicationLogger.error("Failed to configure tips: %{public}s", problem);
    // Compared first, so that an ordinary launch writes nothing.
    else if (alwaysShowTheAppSelectionWindowIsOn() != settings.alwaysShowTheAppSelectionWindow())
        followAlwaysShow();
}

TipsContainer &TipsContainer::shared() {
    static TipsContainer tips(Application::groupContainerPath() + "/tips.ini", ConfigurationManager::shared());
    return tips;
}

// With AddApplicationTip closed and hasApps false, for example, the handler group skips
// DoubleClickTip and gives RemoveAllApplicationTip, unless that is closed too.
std::optional<Tip> TipsContainer::currentTip(TipGroup group) const {
    for (const Membership &member : memberships) {
        if (member.group == group && !m_settings.hideTips() && rulesHold(member.tip) &&
            !m_datastore.contains(closedKey(member.tip)))
            return member.tip;
    }
    return std::nullopt;
}

// An empty optional equals no tip, so this is false for the whole group while tips are hidden.
bool TipsContainer::isCurrent(Tip tip) const {
    return currentTip(membershipOf(tip).group) == tip;
}

// The closing is stored before the signal, because listeners ask for the current tip in response
// to it.
void TipsContainer::close(Tip tip) {
    m_datastore.set(closedKey(tip), true);
    Q_EMIT changed();
}

// The tip is not marked as closed: assigning the setting runs followAlwaysShow, which makes its
// rule fail. It can return when the setting is switched on again.
void TipsContainer::performAction(Tip tip) {
    if (tip == AlwaysShowApplicationListTip)
        m_settings.alwaysShowTheAppSelectionWindow = false;
}

bool TipsContainer::rulesHold(Tip tip) const {
    switch (tip) {
    case GetToSettingsWithoutMenuBarIconTip:
        return menuBarIconIsHidden();
    case RulesOrderTip:
        return rulesCount() > 1;
    case DoubleClickTip:
        return hasApps();
    case AddConditionsTip:
        return noConditions();
    case AlwaysShowApplicationListTip:
        return alwaysShowTheAppSelectionWindowIsOn() && onlyOneSelectedApp();
    default:
        return true;
    }
}
