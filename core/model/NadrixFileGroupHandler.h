#pragma once

#include "core/model/NadrixHandler.h"
#include "platform/workspace/ContentType.h"

/// The handler of a named group of file types. None of its operations saves.
class NadrixFileGroupHandler : public NadrixHandler {
public:
    static constexpr std::string_view kind = "fileGroup";

    /// An extension, or else a type that has none.
    struct Member {
        QString filenameExtension;
        std::optional<ContentType> utType;

        QString displayName() const;
        bool operator==(const Member &) const = default;
    };

    NadrixFileGroupHandler() : NadrixHandler(Entity::of<NadrixFileGroupHandler>()) {}

    Attribute<QString> name{this, "name"};
    Attribute<QStringList> filenameExtensions{this, "filenameExtensions"};
    Attribute<QStringList> identifiers{this, "identifiers"};

    QList<Member> members() const;
    QList<ContentType> utTypes() const;

    bool claims(const QString &filenameExtension) const;
    bool claims(const ContentType &utType) const;

    void addFilenameExtension(const QString &filenameExtension);
    void addUTType(const ContentType &utType);
    void remove(const Member &member);

private:
    /// The stored extensions or, while there are none, those of the stored identifiers.
    QStringList effectiveFilenameExtensions() const;
    void addIdentifier(const ContentType &utType);
    void removeIdentifier(const ContentType &utType);
};
