#pragma once

#include "core/model/NadrixHandler.h"
#include "platform/workspace/ContentType.h"

class QIcon;

/// The handler of one file type.
class NadrixFileHandler : public NadrixHandler {
public:
    static constexpr std::string_view kind = "file";

    NadrixFileHandler() : NadrixHandler(Entity::of<NadrixFileHandler>()) {}

    /// The content type's identifier.
    Attribute<QString> identifier{this, "identifier"};
    /// Normalised when set; empty for a type without an extension.
    Attribute<QString> filenameExtension{this, "preferredFilenameExtension"};

    bool isExtensionBased() const { return !filenameExtension().isEmpty(); }
    /// None when the system no longer knows the type.
    std::optional<ContentType> utType() const;
    bool isFolder() const { return utType() == ContentType::folder(); }
    bool isDotFile() const { return utType() == ContentType::withoutExtension(); }
    bool isHtmlFile() const;

    QString displayName() const;
    /// Null without a type.
    QIcon image() const;

protected:
    void attributeChanged(const AttributeBase &attribute) override;
};

/// How a type is listed when no extension stands for it.
QString displayNameWithoutExtension(const ContentType &type);
