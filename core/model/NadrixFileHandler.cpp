#include "core/model/NadrixFileHandler.h"

#include "platform/text/Localized.h"
#include "platform/workspace/Icons.h"

std::optional<ContentType> NadrixFileHandler::utType() const {
    return isExtensionBased() ? ContentType::getTypeForNadrix(filenameExtension())
                              : ContentType::fromIdentifier(identifier());
}

bool NadrixFileHandler::isHtmlFile() const {
    const auto type = utType();
    return type && type->conformsTo(ContentType::html());
}

QString NadrixFileHandler::displayName() const {
    if (isExtensionBased())
        return '.' + filenameExtension();
    const auto type = utType();
    //: Sidebar label for a file handler whose file type can no longer be resolved.
    return type ? displayNameWithoutExtension(*type) : localized("Unknown");
}

QIcon NadrixFileHandler::image() const {
    const auto type = utType();
    return type ? Icons::forContentType(*type) : QIcon();
}

void NadrixFileHandler::attributeChanged(const AttributeBase &attribute) {
    if (&attribute == &filenameExtension)
        filenameExtension = ContentType::normalizeFilenameExtension(filenameExtension());
}

QString displayNameWithoutExtension(const ContentType &type) {
    if (type == ContentType::folder()) {
        //: Sidebar label for the file handler that opens folders. Lowercase, shown next to extensions like .md and
        //: .txt.
        return localized("folder");
    }
    if (type == ContentType::withoutExtension()) {
        //: Sidebar label for the file handler that opens files without an extension. Lowercase, shown next to
        //: extensions like .md and .txt.
        return localized("no extension");
    }
    const QString description = type.localizedDescription();
    return description.isEmpty() ? type.identifier() : description;
}
