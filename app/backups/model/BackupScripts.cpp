#include "app/backups/model/BackupScripts.h"

#include "core/model/NadrixFileHandler.h"
#include "core/model/NadrixHandlerRule.h"
#include "platform/text/Localized.h"
#include "platform/text/Unicode.h"

#include <QSet>

namespace {

/// A name from a store that may come from anywhere, kept on its line of the question about a restore. The placeholder
/// isolates its direction.
QString asName(const QString &name) {
    return visibleControls(name);
}

QString handlerName(const NadrixHandler &handler) {
    if (const auto *scheme = dynamic_cast<const NadrixSchemeHandler *>(&handler))
        return asName(scheme->scheme()) + ':';
    if (const auto *file = dynamic_cast<const NadrixFileHandler *>(&handler))
        return asName(file->displayName());
    //: Names a handler in a list of scripts, when it is one of a group of file types.
    return localized("a group of files");
}

} // namespace

QList<StoredScript> scriptsOf(const ObjectContext &context) {
    QList<StoredScript> scripts;
    const auto add = [&](const QString &owner, const QString &code) {
        if (!code.trimmed().isEmpty())
            scripts.append({owner, code});
    };
    for (const NadrixHandler *handler : context.fetch<NadrixHandler>()) {
        //: One line of a list of scripts. %@ is a URL scheme such as 'https:' or a file type.
        add(localized("The clean-up script of the handler for %@", handlerName(*handler)), handler->script());
    }
    for (const NadrixHandlerRule *rule : context.fetch<NadrixHandlerRule>()) {
        if (rule->scriptUse()) {
            //: One line of a list of scripts. %@ is the rule's name.
            add(localized("The script of the rule “%@”", asName(rule->name())), rule->script());
        }
    }
    for (const NadrixHandlerApp *app : context.fetch<NadrixHandlerApp>()) {
        if (!app->scriptType().isEmpty()) {
            //: One line of a list of scripts. %@ is the application's name.
            add(localized("The shell script “%@”", asName(app->displayName())), app->script());
        }
        if (app->rewriteURL() && app->rewriteURLType() == NadrixHandlerAppRewriteURLType::script) {
            //: One line of a list of scripts. %@ is the application's name.
            add(localized("The link rewrite script of “%@”", asName(app->displayName())), app->rewriteURLScriptText());
        }
    }
    return scripts;
}

QStringList scriptsNotHeld(const QList<StoredScript> &brought, const QList<StoredScript> &held) {
    QSet<QString> known;
    for (const StoredScript &script : held)
        known.insert(script.code);
    QStringList owners;
    for (const StoredScript &script : brought) {
        if (!known.contains(script.code) && !owners.contains(script.owner))
            owners.append(script.owner);
    }
    return owners;
}
