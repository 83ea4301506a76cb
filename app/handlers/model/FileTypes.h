#pragma once

#include "core/model/NadrixFileGroupHandler.h"
#include "core/model/NadrixFileHandler.h"
#include "core/store/EditOperation.h"

// Which handler a file type belongs to.

QList<NadrixFileGroupHandler *> fileGroupsByName(const ObjectContext &objects);
QList<NadrixFileHandler *> fileHandlersByExtension(const ObjectContext &objects);

/// Whether some file handler or group has the type.
bool isHandled(const ObjectContext &objects, const ContentType &type);

/// These two add to the group, or without one make a file handler, and save. A refusal is an ApplicationError. They
/// give the handler that they made, or null when the type went to the group.
NadrixHandler *addFileType(ObjectContext &objects, const ContentType &type, NadrixFileGroupHandler *toGroup);
/// `entry` is an extension as the user typed it; "." stands for files without one.
NadrixHandler *addFileType(ObjectContext &objects, const QString &entry, NadrixFileGroupHandler *toGroup);

enum class KeepOwn { nothing, appsAndRules };
/// The handler goes, and with it its applications and rules unless the group is to keep them. When the save throws,
/// both are as they were.
void moveToGroup(NadrixFileHandler *handler, NadrixFileGroupHandler *group, KeepOwn keep);

// The rest leave saving to the caller.

void removeMembers(NadrixFileGroupHandler *group, const QList<NadrixFileGroupHandler::Member> &members);

EditOperation<NadrixFileGroupHandler> newGroupWith(const NadrixFileHandler *handler);
/// The file handlers of the group's types go, and the group gets their applications and rules.
void absorbFileHandlers(NadrixFileGroupHandler *group);
