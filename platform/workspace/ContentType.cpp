/*
 * Finds the type for an identifier, an extension or a file, and describes types with the help of
 * GIO and Qt's MIME database. Two kinds have identifiers without a "/", which the system does not
 * know. Methods therefore either test for them or go through mimeType(), which puts a real MIME
 * type in their place. A new method that hands an identifier to GIO has to do the same.
 */
#include "platform/workspace/ContentType.h"

#include "platform/workspace/GLibSupport.h"

#include <QMimeDatabase>

namespace {
const QString unknownType = "application/octet-stream";
}

std::optional<ContentType> ContentType::fromIdentifier(const QString &identifier) {
    const ContentType type(identifier);
    // The two kinds without a MIME type are compared first, since the database lookup would turn
    // them down.
    if (type == unixExecutable() || type == withoutExtension() || QMimeDatabase().mimeTypeForName(identifier).isValid())
        return type;
    return std::nullopt;
}

std::optional<ContentType> ContentType::getTypeForNadrix(const QString &filenameExtension) {
    const QString extension = normalizeFilenameExtension(filenameExtension);
    if (extension.isEmpty())
        return withoutExtension();
    // With a "/" the name made up below would become a path, and the guess would go by its last
    // part only.
    if (extension.contains('/'))
        return std::nullopt;
    // No content is passed, so the guess rests on the name alone: " .TXT" is normalized to "txt"
    // and asked about as "file.txt". The generic type means that the extension is unknown.
    const QString guess = takeString(g_content_type_guess(("file." + extension).toUtf8(), nullptr, 0, nullptr));
    return guess == unknownType ? std::nullopt : std::optional(ContentType(guess));
}

std::optional<ContentType> ContentType::ofFile(const QByteArray &path) {
    g_autoptr(GFile) file = g_file_new_for_path(path.constData());
    g_autoptr(GFileInfo) info = g_file_query_info(file, "standard::type,standard::content-type,access::can-execute",
                                                  G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    if (!info)
        return std::nullopt;
    if (g_file_info_get_file_type(info) == G_FILE_TYPE_DIRECTORY)
        return folder();

    const QString sniffed = g_file_info_get_content_type(info);
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    // Position 0 is the dot of a dot file, not the start of an extension: "a.txt" gives 1 and
    // passes, while ".bashrc" gives 0 and "Makefile" gives -1.
    if (name.lastIndexOf('.') > 0)
        return ContentType(sniffed);
    // Only names without an extension get here, so an executable "run.sh" keeps the type of a
    // script.
    if (g_file_info_get_attribute_boolean(info, G_FILE_ATTRIBUTE_ACCESS_CAN_EXECUTE))
        return unixExecutable();
    // These types say only that the content was not recognized as anything special. An empty
    // "README" counts as a file without an extension, but a PDF named "report" stays a PDF.
    const bool saysNothing = sniffed == unknownType || sniffed == "text/plain" || sniffed == "application/x-zerosize";
    return name.startsWith('.') || saysNothing ? withoutExtension() : ContentType(sniffed);
}

QString ContentType::normalizeFilenameExtension(const QString &text) {
    const QString trimmed = text.trimmed();
    return trimmed.mid(trimmed.startsWith('.') ? 1 : 0).toLower();
}

QString ContentType::mimeType() const {
    if (isMimeType())
        return m_identifier;
    return *this == unixExecutable() ? "application/x-executable" : "text/plain";
}

QString ContentType::preferredFilenameExtension() const {
    return isMimeType() ? QMimeDatabase().mimeTypeForName(m_identifier).preferredSuffix().toLower() : QString();
}

QString ContentType::localizedDescription() const {
    // Without this test such files would be described as plain text, which mimeType() gives for
    // them.
    return *this == withoutExtension() ? QString() : takeString(g_content_type_get_description(mimeType().toUtf8()));
}

QStringList ContentType::iconNames() const {
    g_autoptr(GIcon) icon = g_content_type_get_icon(mimeType().toUtf8());
    return G_IS_THEMED_ICON(icon) ? toStringList(g_themed_icon_get_names(G_THEMED_ICON(icon))) : QStringList();
}

bool ContentType::conformsTo(const ContentType &other) const {
    // GIO can compare MIME types only, so the two other kinds conform to nothing but themselves.
    return *this == other || (isMimeType() && other.isMimeType() &&
                              g_content_type_is_a(m_identifier.toUtf8(), other.m_identifier.toUtf8()));
}
