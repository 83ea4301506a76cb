/*
 * Keeps a group's extensions and type identifiers in step. While no extensions are stored they are
 * derived from the identifiers, so the adding methods store the derived list before they extend
 * it. Members are shown by extension, and by type only where a type has none.
 */
#include "core/model/NadrixFileGroupHandler.h"

#include "core/model/NadrixFileHandler.h"

QString NadrixFileGroupHandler::Member::displayName() const {
    return utType ? displayNameWithoutExtension(*utType) : '.' + filenameExtension;
}

QStringList NadrixFileGroupHandler::effectiveFilenameExtensions() const {
    if (!filenameExtensions().isEmpty())
        return filenameExtensions();
    QStringList derived;
    for (const QString &identifier : identifiers()) {
        if (const auto type = ContentType::fromIdentifier(identifier))
            derived.append(type->preferredFilenameExtension());
    }
    // Types without an extension gave an empty string here. members() lists them by type instead.
    derived.removeAll(QString());
    derived.removeDuplicates();
    return derived;
}

QList<NadrixFileGroupHandler::Member> NadrixFileGroupHandler::members() const {
    QList<Member> members;
    for (const QString &extension : effectiveFilenameExtensions())
        members.append({.filenameExtension = extension});
    for (const QString &identifier : identifiers()) {
        if (const auto type = ContentType::fromIdentifier(identifier);
            type && type->preferredFilenameExtension().isEmpty())
            members.append({.utType = type});
    }
    return members;
}

QList<ContentType> NadrixFileGroupHandler::utTypes() const {
    QList<ContentType> types;
    for (const Member &member : members()) {
        // Several extensions may lead to one type, which is listed once. Extensions that resolve
        // to no type are left out.
        const auto type = member.utType ? member.utType : ContentType::getTypeForNadrix(member.filenameExtension);
        if (type && !types.contains(*type))
            types.append(*type);
    }
    return types;
}

bool NadrixFileGroupHandler::claims(const QString &filenameExtension) const {
    return effectiveFilenameExtensions().contains(ContentType::normalizeFilenameExtension(filenameExtension));
}

// Looks for exactly this identifier and does not consider conformance.
bool NadrixFileGroupHandler::claims(const ContentType &utType) const {
    return identifiers().contains(utType.identifier());
}

void NadrixFileGroupHandler::addFilenameExtension(const QString &filenameExtension) {
    const QString extension = ContentType::normalizeFilenameExtension(filenameExtension);
    if (extension.isEmpty())
        return;
    // Once one extension is stored, the derived ones no longer count. If the identifiers give txt,
    // adding md must store txt and md, or txt would vanish from the group.
    filenameExtensions = effectiveFilenameExtensions();
    if (filenameExtensions().contains(extension))
        return;
    filenameExtensions = filenameExtensions() + QStringList{extension};
    if (const auto type = ContentType::getTypeForNadrix(extension))
        addIdentifier(*type);
}

void NadrixFileGroupHandler::addUTType(const ContentType &utType) {
    if (const QString extension = utType.preferredFilenameExtension(); !extension.isEmpty()) {
        addFilenameExtension(extension);
        return;
    }
    filenameExtensions = effectiveFilenameExtensions();
    addIdentifier(utType);
}

void NadrixFileGroupHandler::remove(const Member &member) {
    if (member.utType) {
        removeIdentifier(*member.utType);
        return;
    }
    const QString extension = ContentType::normalizeFilenameExtension(member.filenameExtension);
    // Reads the stored list, not the derived one. If it is empty, the extension can go only
    // through its type's identifier, which is removed below.
    QStringList remaining = filenameExtensions();
    remaining.removeAll(extension);
    filenameExtensions = remaining;

    const auto type = ContentType::getTypeForNadrix(extension);
    const auto givesType = [&](const QString &other) { return ContentType::getTypeForNadrix(other) == type; };
    // The identifier stays while another stored extension gives the same type. When the last one
    // goes, the identifier must go too, or the emptied list would derive the extension from it
    // again.
    if (type && std::ranges::none_of(remaining, givesType))
        removeIdentifier(*type);
}

void NadrixFileGroupHandler::addIdentifier(const ContentType &utType) {
    // Keeps the identifiers free of duplicates.
    if (!claims(utType))
        identifiers = identifiers() + QStringList{utType.identifier()};
}

void NadrixFileGroupHandler::removeIdentifier(const ContentType &utType) {
    QStringList remaining = identifiers();
    remaining.removeAll(utType.identifier());
    identifiers = remaining;
}
