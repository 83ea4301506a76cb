#pragma once

#include "app/store/ConfigurationManager.h"

#include <QStringList>

/// The tips of Settings, in the order of their groups.
enum class Tip {
    GetToSettingsWithoutMenuBarIconTip,
    AddApplicationTip,
    DoubleClickTip,
    RemoveAllApplicationTip,
    RulesOrderTip,
    AddRuleTip,
    RemoveTrackingParametersTip,
    MailToMessageSchemeTip,
    AlwaysShowApplicationListTip,
    AddConditionsTip,
    LaunchConfigurationTip,
    AppEditChangeIconTip,
};

enum class TipGroup { general, handler, ruleEdit, appEdit };

struct TipContent {
    QString title;
    /// Inline Markdown.
    QString message;
    /// Empty for a tip without an action.
    QString actionTitle;
};

TipContent contentOf(Tip tip);

/// Knows which tip each group shows. changed() comes whenever that may be another one.
class TipsContainer : public Observable {
    UserDefaults m_datastore;

public:
    /// A datastore that cannot be used is logged; closed tips are then forgotten at the end of the process.
    TipsContainer(const QString &datastorePath, ConfigurationManager &settings);

    static TipsContainer &shared();

    // What the rules of the tips test. Whoever knows a fact sets it.
    Setting<bool> menuBarIconIsHidden{m_datastore, "+menuBarIconIsHidden"};
    Setting<int> rulesCount{m_datastore, "+rulesCount"};
    Setting<bool> hasApps{m_datastore, "+hasApps"};
    Setting<bool> alwaysShowTheAppSelectionWindowIsOn{m_datastore, "+alwaysShowTheAppSelectionWindowIsOn"};
    Setting<bool> onlyOneSelectedApp{m_datastore, "+onlyOneSelectedApp"};
    Setting<bool> noConditions{m_datastore, "+noConditions"};

    /// The first tip of the group whose rules hold and which the user has not closed; none while tips are hidden.
    std::optional<Tip> currentTip(TipGroup group) const;
    bool isCurrent(Tip tip) const;

    void close(Tip tip);
    void performAction(Tip tip);

private:
    bool rulesHold(Tip tip) const;

    ConfigurationManager &m_settings;
};
