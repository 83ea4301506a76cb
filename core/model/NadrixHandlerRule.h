#pragma once

#include "core/model/NadrixFocusHint.h"
#include "core/model/NadrixHandlerApp.h"
#include "core/model/RuleTypes.h"

/// Conditions on a request, and the applications to offer when they all hold.
class NadrixHandlerRule : public StoredObject {
public:
    static constexpr std::string_view table = "NadrixHandlerRule";

    NadrixHandlerRule() : StoredObject(Entity::of<NadrixHandlerRule>()) {}

    ToOne<NadrixHandler> handler{this, "handler", OnDelete::cascade};
    Attribute<QString> name{this, "name"};
    Attribute<bool> disabled{this, "disabled"};
    /// Higher is tried first.
    Attribute<int> ruleOrder{this, "ruleOrder"};

    /// Patterns: on domains for a scheme handler, on paths for files.
    Attribute<QStringList> useOnDomains{this, "useOnDomains"};
    /// Paths of applications.
    Attribute<QStringList> useOnSourceApps{this, "useOnSourceApps"};
    Attribute<bool> useOnKeyModifierShift{this, "useOnKeyModifierShift"};
    Attribute<bool> useOnKeyModifierFunction{this, "useOnKeyModifierFunction"};
    Attribute<bool> useOnKeyModifierOption{this, "useOnKeyModifierOption"};
    Attribute<bool> useOnKeyModifierCommand{this, "useOnKeyModifierCommand"};
    Attribute<bool> useOnKeyModifierControl{this, "useOnKeyModifierControl"};
    Attribute<bool> useOnShareExtension{this, "useOnShareExtension"};
    Attribute<bool> useOnHandoff{this, "useOnHandoff"};
    Attribute<bool> useOnAirDrop{this, "useOnAirDrop"};
    /// Raw values of NadrixHandlerRuleBrowserExtensionType.
    Attribute<QSet<QString>> useOnBrowserExtensionType{this, "useOnBrowserExtensionType"};
    ToOne<NadrixFocusHint> focusHint{this, "focusHint", OnDelete::nullify};

    Attribute<NadrixHandlerRuleShowApplicationsType> showApplicationsType{this, "showApplicationsType"};
    ToMany<NadrixHandlerApp> selectedApps{
        this, "selectedApps", {"NadrixHandlerRule_selectedApps", "rule", "app", NadrixHandlerApp::table}};
    Attribute<bool> launchInBackground{this, "launchInBackground"};

    Attribute<bool> scriptUse{this, "scriptUse"};
    Attribute<QString> script{this, "script"};
    Attribute<std::optional<URL>> scriptExampleURL{this, "scriptExampleURL"};

    bool usesKeyModifiers() const;
    /// Whether the rule has no condition at all.
    bool catchAllRule() const;
    /// A sample pattern of the kind that the rule's handler takes.
    QString domainRuleExample() const;
};
