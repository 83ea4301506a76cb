#pragma once

#include "platform/url/URL.h"

#include <QByteArrayList>

/// The command of a desktop entry, with its field codes:
/// https://specifications.freedesktop.org/desktop-entry-spec/latest/exec-variables.html
///
/// The line is split into words before anything is filled in, so no link can add a word or a code.
class ExecLine {
public:
    /// What the field codes stand for.
    struct Fields {
        QList<URL> urls;
        /// These go before the links.
        QByteArrayList options;
        /// Empty, or an option that goes before each link; without links it stands alone.
        QByteArray linkOption;
        QString name, icon, entryPath;
    };

    /// Throws an Error for an empty line and for broken quoting.
    static ExecLine parse(const QString &exec);
    /// A program that takes any number of links, and files by their paths.
    static ExecLine ofProgram(const QString &path);

    /// Whether it has a field code for links. One that has none gets a link as its last argument.
    bool takesLinks() const { return m_takesLinks; }
    bool takesSeveralLinks() const;
    /// Whether several links would fit where it asks for one. They do not in "--url=%u".
    bool canRepeatLinks() const;

    QByteArrayList arguments(const Fields &fields) const;

private:
    explicit ExecLine(QByteArrayList words);

    QByteArrayList m_words;
    bool m_takesLinks;
};
