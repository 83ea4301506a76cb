#pragma once

#include "core/model/ScriptExamples.h"
#include "core/store/Attribute.h"

class NadrixHandlerApp;
class NadrixHandlerRule;

/// Where one kind of link or file is routed: a URL scheme, a file type or a group of file types.
class NadrixHandler : public StoredObject {
public:
    static constexpr std::string_view table = "NadrixHandler";

    /// Whether warnings about not being the default concern this handler; routing ignores it.
    Attribute<bool> enabled{this, "enabled"};
    /// When the user was last told that another application took over; invalid while no notice is outstanding.
    Attribute<QDateTime> notifiedUserNotDefault{this, "notifiedUserNotDefault"};
    /// The clean-up script, which runs before the rules.
    Attribute<QString> script{this, "script"};
    Attribute<std::optional<URL>> scriptExampleURL{this, "scriptExampleURL"};

    /// By `appOrder`, lowest first.
    QList<NadrixHandlerApp *> apps() const;
    /// In the order in which they are tried and listed: highest `ruleOrder` first, and among equals the newer.
    QList<NadrixHandlerRule *> rules() const;
    /// These two close the gaps in the numbering and keep the order. They do not save.
    void updateAppsOrder();
    void updateRulesOrder();
    /// Takes over the applications and rules of another handler, which keeps none. It does not save.
    void adoptAppsAndRules(const NadrixHandler &other);

    bool isBrowserHandler() const;
    bool isMailHandler() const;
    bool isTelHandler() const;

    std::optional<URL> defaultUrlRewriteExample() const;
    QList<ScriptExample> scriptExamples() const;

    /// The last answer to whether Nadrix is the system's default for this handler. It is never stored.
    std::optional<bool> privateIsDefault() const { return m_privateIsDefault; }
    void setPrivateIsDefault(bool isDefault);

protected:
    using StoredObject::StoredObject;

private:
    std::optional<bool> m_privateIsDefault;
    /// Routing asks for every link, and a handler can have a thousand rules.
    mutable std::pair<quint64, QList<NadrixHandlerRule *>> m_rules;
};

class NadrixSchemeHandler : public NadrixHandler {
public:
    static constexpr std::string_view kind = "scheme";

    NadrixSchemeHandler() : NadrixHandler(Entity::of<NadrixSchemeHandler>()) {}

    /// The stored handler of exactly this scheme, or null.
    static NadrixSchemeHandler *find(const ObjectContext &context, const QString &scheme);

    Attribute<QString> scheme{this, "scheme"};
    /// For "mailto": whether the handler also stands for "message".
    Attribute<bool> supportAdditionalScheme{this, "supportAdditionalScheme"};
};
