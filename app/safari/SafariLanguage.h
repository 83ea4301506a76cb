#pragma once

#include <QRegularExpression>
#include <QStringList>

#include <optional>

/// The titles of Safari's menus in one language. Menus can only be reached by their titles.
struct SafariLanguage {
    QString language;
    QString file;
    QString edit;
    QString newWindow;
    QString newPrivateWindow;
    /// Matches the whole title of a profile's item, and captures the profile's name.
    QRegularExpression newProfileWindowRe;

    static SafariLanguage english();

    /// The profile whose window a menu item opens; none for any other item.
    std::optional<QString> profileName(const QString &menuItem) const;
};

/// Reads the languages from Safari's own resources, once.
class SafariLanguageLoader {
public:
    static SafariLanguageLoader &shared();

    SafariLanguageLoader(const QString &languagesDirectory, const QString &frameworkDirectory)
        : m_languagesDirectory(languagesDirectory), m_frameworkDirectory(frameworkDirectory) {}

    /// English when no language has this menu bar.
    SafariLanguage languageOf(const QStringList &menuBar);

private:
    QList<SafariLanguage> loadLanguages() const;
    QStringList languageCodes() const;
    SafariLanguage readMainMenu(const QString &code) const;
    QRegularExpression readNewProfileWindowRe(const QString &code) const;

    QString m_languagesDirectory;
    QString m_frameworkDirectory;
    /// Empty until a load has succeeded.
    QList<SafariLanguage> m_languages;
};
