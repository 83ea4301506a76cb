/*
 * Works out which language Safari's menus are in and recognises profile items by their titles. The
 * loader combines two string files per language: the application's main menu gives the fixed
 * titles, the framework's table gives the format of a profile item, which becomes a regular
 * expression. languageOf loads all languages on first use, keeps them in the loader and compares
 * their File and Edit titles with the menu bar it is given.
 */
#include "app/safari/SafariLanguage.h"

#include "app/safari/SafariError.h"
#include "platform/plist/StringsFile.h"

#include <QDir>

namespace {

const QString languageDirectoryExtension = ".lproj";
const QString newProfileWindowKey = "New %@ Window";

// Turns a title format into a pattern that captures the profile name. "New %@ Window" splits into
// "New " and " Window", so "New Work Window" gives "Work". The text around the placeholder is
// escaped to match literally. No placeholder leaves one part and two leave three, and both throw;
// a placeholder at either end still leaves two, one of them empty.
QRegularExpression profileItemPattern(const QString &format) {
    static const QRegularExpression placeholder(R"(%(\[[^\]]+\])?@)");
    const QStringList around = format.split(placeholder);
    if (around.size() != 2)
        throw SafariError("cannot find exactly one placeholder in " + format);
    return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(around[0]) + "(.*)" +
                                                                  QRegularExpression::escape(around[1])));
}

StringTable readTable(const QString &path) {
    if (const auto table = readStringsFile(path))
        return *table;
    throw SafariError("cannot read " + path);
}

} // namespace

SafariLanguage SafariLanguage::english() {
    return {"en", "File", "Edit", "New Window", "New Private Window", profileItemPattern(newProfileWindowKey)};
}

std::optional<QString> SafariLanguage::profileName(const QString &menuItem) const {
    const QRegularExpressionMatch match = newProfileWindowRe.match(menuItem);
    // The private item can fit the pattern too: in English, "New Private Window" would otherwise
    // pass for a profile called "Private".
    if (menuItem == newPrivateWindow || !match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

SafariLanguageLoader &SafariLanguageLoader::shared() {
    static SafariLanguageLoader loader(
        "/System/Volumes/Preboot/Cryptexes/App/System/Applications/Safari.app/Contents/Resources/",
        "/System/Volumes/Preboot/Cryptexes/Incoming/OS/System/Library/PrivateFrameworks/Safari.framework/Versions/A/"
        "Resources/");
    return loader;
}

SafariLanguage SafariLanguageLoader::languageOf(const QStringList &menuBar) {
    try {
        // The list is assigned only once loading returns, so after an exception it stays empty,
        // this call falls back to English and the next one tries again.
        if (m_languages.isEmpty())
            m_languages = loadLanguages();
    } catch (const Error &error) {
        Safari::logger.error("failed to load the languages. %{public}s", error);
    }
    for (const SafariLanguage &language : std::as_const(m_languages)) {
        // The system's menu and the application's own come first.
        if (menuBar.size() > 3 && menuBar[2] == language.file && menuBar[3] == language.edit)
            return language;
    }
    return SafariLanguage::english();
}

QList<SafariLanguage> SafariLanguageLoader::loadLanguages() const {
    QList<SafariLanguage> languages{SafariLanguage::english()};
    for (const QString &code : languageCodes()) {
        // A language with a missing file or title is logged and left out, without costing the
        // others. Only a failure to list the codes ends the whole load.
        try {
            SafariLanguage language = readMainMenu(code);
            language.newProfileWindowRe = readNewProfileWindowRe(code);
            languages.append(language);
        } catch (const Error &error) {
            Safari::logger.error("Failed to load language %s: %{public}@", code, error);
        }
    }
    return languages;
}

QStringList SafariLanguageLoader::languageCodes() const {
    const QDir folder(m_languagesDirectory);
    // An unreadable folder would otherwise look like one without languages, and the English-only
    // list would then be kept for good.
    if (!folder.isReadable())
        throw SafariError("cannot read " + m_languagesDirectory);
    QStringList codes;
    for (const QString &name : folder.entryList(QDir::AllEntries, QDir::Unsorted)) {
        // English is built in and already heads the list. "de.lproj" becomes the code "de".
        if (name.endsWith(languageDirectoryExtension) && name != "Base.lproj" && name != "en.lproj")
            codes.append(name.split('.', Qt::SkipEmptyParts).first());
    }
    return codes;
}

SafariLanguage SafariLanguageLoader::readMainMenu(const QString &code) const {
    const QString path = QDir(m_languagesDirectory).filePath(code + languageDirectoryExtension + "/MainMenu.strings");
    const StringTable table = readTable(path);
    const auto title = [&](const QString &key) {
        if (!table.contains(key))
            throw SafariError("cannot find all titles in " + path);
        return table[key];
    };
    // The profile pattern is not set here; loadLanguages adds it from the other directory.
    return {.language = code,
            .file = title("81.title"),
            .edit = title("163.title"),
            .newWindow = title("82.title"),
            .newPrivateWindow = title("CV2-YC-yYw.title")};
}

QRegularExpression SafariLanguageLoader::readNewProfileWindowRe(const QString &code) const {
    const QString path =
        QDir(m_frameworkDirectory).filePath(code + languageDirectoryExtension + "/Localizable.strings");
    const StringTable table = readTable(path);
    if (!table.contains(newProfileWindowKey))
        throw SafariError("cannot find " + newProfileWindowKey + " in " + path);
    return profileItemPattern(table[newProfileWindowKey]);
}
