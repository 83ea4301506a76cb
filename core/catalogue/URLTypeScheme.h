/*
 * Models a URL scheme as one enumerator that indexes a constant table of scheme names, aliases,
 * icons and categories. Text enters through fromRawValue, which yields nothing for an unknown
 * scheme, and leaves through rawValue and info.
 */
#pragma once

#include <QStringList>

#include <optional>

/// The catalogue of the URL schemes that Nadrix knows.
class URLTypeScheme {
public:
    // The values are positions in the table, so they must run from 0 without gaps, in the order of
    // its rows.
    enum Case {
        browser,
        mail,
        tel,
        file,
        ssh,
        sftp,
        telnet,
        mosh,
        vnc,
        rdp,
        xManPage,
        vscode,
        vscodeInsiders,
        cursor,
        zed,
        jetbrains,
        fleet,
        githubDesktop,
        sourcetree,
        fork,
        slack,
        zoom,
        msteams,
        telegram,
        discord,
        webcal,
        otpauth,
        jnlp,
        magnet
    };
    enum class Category { canonical, editors, remote, git, communication, calendar, authentication, other };

    struct SchemeInfo {
        QString displayName;
        QString iconSystemName;
        /// Further schemes that mean the same case.
        QStringList aliases;
        Category category;
    };

    URLTypeScheme(Case value) : m_case(value) {}

    /// Ignores letter case and knows the aliases.
    static std::optional<URLTypeScheme> fromRawValue(const QString &scheme);
    static QList<URLTypeScheme> allCases();

    // The main name, not the alias that was parsed: "http" comes back as "https".
    QString rawValue() const;
    SchemeInfo info() const;

    bool operator==(const URLTypeScheme &) const = default;

private:
    Case m_case;
};
