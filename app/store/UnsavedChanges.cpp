#include "app/store/UnsavedChanges.h"

#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "core/model/NadrixHandlerApp.h"
#include "core/model/NadrixHandlerRule.h"
#include "platform/text/Localized.h"

namespace {

QString nameOf(const StoredObject *object) {
    if (const auto *rule = dynamic_cast<const NadrixHandlerRule *>(object)) {
        if (rule->name().isEmpty())
            //: One of the changes that could not be saved, in a list.
            return localized("a rule without a name");
        //: One of the changes that could not be saved, in a list. The argument is the name of a rule.
        return localized("the rule “%@”", rule->name());
    }
    if (const auto *app = dynamic_cast<const NadrixHandlerApp *>(object))
        //: One of the changes that could not be saved, in a list. The argument is the name of an application.
        return localized("the application “%@”", app->displayName());
    if (const auto *scheme = dynamic_cast<const NadrixSchemeHandler *>(object))
        //: One of the changes that could not be saved, in a list. The argument is a link scheme, as "https".
        return localized("the settings of %@ links", scheme->scheme());
    if (const auto *file = dynamic_cast<const NadrixFileHandler *>(object))
        //: One of the changes that could not be saved, in a list. The argument is the name of a file type.
        return localized("the settings of %@ files", file->displayName());
    if (const auto *group = dynamic_cast<const NadrixFileGroupHandler *>(object))
        //: One of the changes that could not be saved, in a list. The argument is the name of a group of file types.
        return localized("the file group “%@”", group->name());
    //: One of the changes that could not be saved, in a list: shorteners and focus hints.
    return localized("other settings");
}

} // namespace

QString describeUnsavedChanges(const ObjectContext &objects) {
    QStringList names;
    for (const StoredObject *object : objects.changedObjects()) {
        //: One of the changes that could not be saved, in a list. The argument names what was removed.
        const QString name = object->isDeleted() ? localized("the removal of %@", nameOf(object)) : nameOf(object);
        if (!names.contains(name))
            names.append(name);
    }
    names.sort();
    return names.join(", ");
}
