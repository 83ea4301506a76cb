#pragma once

#include <QStringList>

#include <optional>

/// A kind of file. Its identifier is a MIME type, except for the two kinds that have none.
class ContentType {
public:
    static ContentType folder() { return ContentType("inode/directory"); }
    static ContentType html() { return ContentType("text/html"); }
    static ContentType unixExecutable() { return ContentType("public.unix-executable"); }
    /// Dot files and other files without a filename extension.
    static ContentType withoutExtension() { return ContentType("dyn.age8u"); }

    /// None for what the system does not know.
    static std::optional<ContentType> fromIdentifier(const QString &identifier);
    /// The type for an extension as the user typed it; an empty one stands for files without an extension.
    static std::optional<ContentType> getTypeForNadrix(const QString &filenameExtension);
    /// Looks at the file itself; none when it cannot be reached.
    static std::optional<ContentType> ofFile(const QByteArray &path);

    /// Trimmed, without one leading ".", in lower case.
    static QString normalizeFilenameExtension(const QString &text);

    const QString &identifier() const { return m_identifier; }
    /// The type under which the desktop lists applications for such files. For files without an extension that is
    /// plain text, which must not be claimed in their name.
    QString mimeType() const;
    /// Empty when the type has none.
    QString preferredFilenameExtension() const;
    QString localizedDescription() const;
    /// Names in the icon theme, the most fitting first.
    QStringList iconNames() const;
    /// True for the type itself and for its subtypes.
    bool conformsTo(const ContentType &other) const;

    bool operator==(const ContentType &) const = default;

private:
    explicit ContentType(QString identifier) : m_identifier(std::move(identifier)) {}

    bool isMimeType() const { return m_identifier.contains('/'); }

    QString m_identifier;
};
