#include "app/handlers/model/FileTypes.h"

#include "app/routing/DefaultApplication.h"
#include "app/routing/Handlers.h"
#include "core/application/ApplicationError.h"
#include "platform/text/Collation.h"
#include "platform/text/Localized.h"

#include <QScopeGuard>

namespace {

using Group = NadrixFileGroupHandler;

/// The cached answer was about other members.
void recheckDefault(Group *group) {
    group->setPrivateIsDefault(checkIsDefault(*group));
}

void addTypeOf(const NadrixFileHandler *handler, Group *group) {
    if (handler->isExtensionBased())
        group->addFilenameExtension(handler->filenameExtension());
    else if (const auto type = handler->utType())
        group->addUTType(*type);
}

void refuseIfHandled(const ObjectContext &objects, const ContentType &type) {
    const NadrixHandler *handler = findFileHandler(objects, type);
    if (const auto *group = dynamic_cast<const Group *>(handler)) {
        //: Error when adding a file type that a file group already handles; %@ is the group name
        const QString text = localized("Nadrix already handles this file type with group %@.", group->name());
        throw ApplicationError::userError(text);
    }
    if (handler) {
        //: Error when adding a file type that already has a handler
        throw ApplicationError::userError(localized("Nadrix already handles this file type."));
    }
}

void refuseIfHandled(const ObjectContext &objects, const QString &extension) {
    const NadrixHandler *handler = findFileHandler(objects, extension);
    if (const auto *group = dynamic_cast<const Group *>(handler)) {
        //: Error when adding a file extension that a file group already handles; first %@ is the extension (without
        //: dot), second %@ is the group name
        const QString text = localized("Nadrix already handles .%@ with group %@.", extension, group->name());
        throw ApplicationError::userError(text);
    }
    if (handler) {
        //: Error when adding a file extension that already has a handler; %@ is the extension (without dot)
        throw ApplicationError::userError(localized("Nadrix already handles .%@.", extension));
    }
}

} // namespace

QList<Group *> fileGroupsByName(const ObjectContext &objects) {
    return sortedByName(objects.fetch<Group>(), [](const Group *group) { return group->name(); });
}

QList<NadrixFileHandler *> fileHandlersByExtension(const ObjectContext &objects) {
    return sortedByName(objects.fetch<NadrixFileHandler>(),
                        [](const NadrixFileHandler *handler) { return handler->filenameExtension(); });
}

bool isHandled(const ObjectContext &objects, const ContentType &type) {
    return !objects.fetch<NadrixFileHandler>([&](const auto *handler) { return handler->utType() == type; })
                .isEmpty() ||
           !objects.fetch<Group>([&](const auto *group) { return group->utTypes().contains(type); }).isEmpty();
}

NadrixHandler *addFileType(ObjectContext &objects, const ContentType &type, Group *toGroup) {
    refuseIfHandled(objects, type);
    if (!toGroup)
        return findOrCreateFileHandler(objects, type);
    toGroup->addUTType(type);
    recheckDefault(toGroup);
    objects.save();
    return nullptr;
}

NadrixHandler *addFileType(ObjectContext &objects, const QString &entry, Group *toGroup) {
    if (entry.trimmed() == ".")
        return addFileType(objects, ContentType::withoutExtension(), toGroup);
    const QString extension = ContentType::normalizeFilenameExtension(entry);
    if (extension.isEmpty()) {
        //: Validation error when adding a file handler with an empty extension
        throw ApplicationError::userError(localized("Enter a file extension."));
    }
    refuseIfHandled(objects, extension);
    if (!toGroup)
        return findOrCreateFileHandler(objects, extension);
    if (!ContentType::getTypeForNadrix(extension)) {
        //: Error when adding an unknown file extension to a group; %@ is the extension
        throw ApplicationError::userError(localized("macOS does not recognize \"%@\" as a file extension.", extension));
    }
    toGroup->addFilenameExtension(extension);
    recheckDefault(toGroup);
    objects.save();
    return nullptr;
}

void moveToGroup(NadrixFileHandler *handler, Group *group, KeepOwn keep) {
    addTypeOf(handler, group);
    if (keep == KeepOwn::appsAndRules)
        group->adoptAppsAndRules(*handler);
    ObjectContext &objects = group->context();
    objects.remove(handler);
    const auto recheck = qScopeGuard([group] { recheckDefault(group); });
    try {
        objects.save();
    } catch (...) {
        objects.rollback();
        throw;
    }
}

void removeMembers(Group *group, const QList<Group::Member> &members) {
    for (const Group::Member &member : members)
        group->remove(member);
    recheckDefault(group);
}

EditOperation<Group> newGroupWith(const NadrixFileHandler *handler) {
    const auto edit = EditOperation<Group>::creating(handler->context());
    addTypeOf(handler, edit.childObject);
    return edit;
}

void absorbFileHandlers(Group *group) {
    for (const ContentType &type : group->utTypes()) {
        const auto isOfType = [&](const auto *handler) { return handler->identifier() == type.identifier(); };
        for (NadrixFileHandler *handler : group->context().fetch<NadrixFileHandler>(isOfType)) {
            group->adoptAppsAndRules(*handler);
            group->context().remove(handler);
        }
    }
}
