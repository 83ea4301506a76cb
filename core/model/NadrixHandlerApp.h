#pragma once

#include "core/model/ImageCoding.h"
#include "core/model/NadrixHandler.h"
#include "core/store/Relation.h"

#include <QIcon>

enum class NadrixHandlerAppRewriteURLType { script, regex };

template <>
struct ColumnCoding<NadrixHandlerAppRewriteURLType> {
    using enum NadrixHandlerAppRewriteURLType;
    static constexpr const char *type = "TEXT";
    static QVariant encode(NadrixHandlerAppRewriteURLType value) { return value == regex ? "Regex" : "Script"; }
    static NadrixHandlerAppRewriteURLType decode(const QVariant &value) { return value == "Regex" ? regex : script; }
};

/// One entry among a handler's applications: an application, a browser profile, a private window or a shell script.
class NadrixHandlerApp : public StoredObject {
public:
    static constexpr std::string_view table = "NadrixHandlerApp";

    NadrixHandlerApp() : StoredObject(Entity::of<NadrixHandlerApp>()) {}

    ToOne<NadrixHandler> handler{this, "handler", OnDelete::cascade};
    Attribute<int> appOrder{this, "appOrder"};
    Attribute<QString> name{this, "name"};
    /// Of a desktop entry or a plain executable.
    Attribute<QString> path{this, "path"};
    Attribute<QString> bundleIdentifier{this, "bundleIdentifier"};

    /// Its first character picks the entry in the chooser.
    Attribute<QString> customKey{this, "customKey"};
    Attribute<PngImage> customIcon{this, "customIcon"};
    /// The badge: empty, "@appicon", "@profileicon" or the name of a symbol.
    Attribute<QString> iconOverlay{this, "iconOverlay"};

    Attribute<bool> browserUseProfiles{this, "browserUseProfiles"};
    Attribute<bool> browserProfilePrivate{this, "browserProfilePrivate"};
    /// The profile's folder; for Safari, its name.
    Attribute<QString> browserProfileName{this, "browserProfileName"};
    Attribute<QString> browserProfileDisplayName{this, "browserProfileDisplayName"};
    Attribute<PngImage> browserProfileIcon{this, "browserProfileIcon"};
    Attribute<int> browserProfileNumber{this, "browserProfileNumber"};

    Attribute<bool> launchCreatesNewApplicationInstance{this, "launchCreatesNewApplicationInstance"};
    Attribute<bool> launchActivates{this, "launchActivates", true};

    Attribute<bool> rewriteURL{this, "rewriteURL"};
    Attribute<NadrixHandlerAppRewriteURLType> rewriteURLType{this, "rewriteURLType"};
    Attribute<QString> rewriteURLRegex{this, "rewriteURLRegex"};
    Attribute<QString> rewriteURLRegexSubstitution{this, "rewriteURLRegexSubstitution"};
    Attribute<QString> rewriteURLScriptText{this, "rewriteURLScriptText"};
    Attribute<std::optional<URL>> rewriteURLScriptExample{this, "rewriteURLScriptExample"};
    Attribute<bool> rewriteURLUseParentFolder{this, "rewriteURLUseParentFolder"};

    /// "zsh" for a script application, else empty.
    Attribute<QString> scriptType{this, "scriptType"};
    Attribute<QString> script{this, "script"};

    QList<ScriptExample> scriptExamples() const;

    /// The application's own name.
    QString appOriginalName() const;
    bool customName() const;
    QString appName() const;
    /// Whether it opens in the stored profile, which a private window does too.
    bool usesProfile() const;
    QString profileLabel() const;
    QString browserPrivateDisplayName() const;
    /// The name under which the entry is listed, with its profile unless the user named it.
    QString displayName() const;
    /// The application's own icon, never the custom one.
    QIcon image() const;

    bool isChromium() const;
    bool isFirefox() const;
    bool isSafari() const;
    bool canSupportProfiles() const { return isFirefox() || isChromium() || isSafari(); }
    /// Whether the application itself declares the scheme of the entry's handler.
    bool nativeSchemeSupport() const;

    /// The command URL that starts this entry without a link.
    URL launchURLWithNadrix() const;

    static QString getNameFromPath(const QString &path);
    static QIcon getApplicationImage(const QString &path);

private:
    /// What was read from the file at `path`.
    struct Facts {
        QString path;
        QString name;
        QStringList schemes;
        QIcon icon;
    };
    Facts &facts() const;

    mutable std::optional<Facts> m_facts;
};
