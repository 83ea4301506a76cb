/*
 * Answers from one table which family a browser belongs to and where it keeps its profiles. The
 * table is turned into one lookup map per family, on which the yes-or-no questions rest, while
 * dataFolder walks the table itself because it also needs the older folder. Identifiers are
 * compared exactly, letter case included. The maps are built once, but dataFolder looks at the
 * disk anew on each call.
 */
#include "core/catalogue/KnownBundles.h"

#include "platform/bundle/UserFolders.h"

#include <QDir>

namespace {

enum class Family { chromium, firefox };

// One row per data folder: release channels with a folder of their own have their own row, and
// identifiers that share a folder share a row.
struct Browser {
    Family family;
    /// Under the configuration folder.
    const char *folder;
    /// Desktop IDs; a Snap's has the form "<snap>_<application>".
    QStringList identifiers;
    /// The older place, under the home folder.
    const char *homeFolder = nullptr;
};

const QList<Browser> &browsers() {
    using enum Family;
    static const QList<Browser> list = {
        {chromium,
         "chromium",
         {"chromium", "chromium-browser", "org.chromium.Chromium", "chromium_chromium",
          "io.github.ungoogled_software.ungoogled_chromium"}},
        {chromium, "google-chrome", {"google-chrome", "com.google.Chrome"}},
        {chromium, "google-chrome-beta", {"google-chrome-beta", "com.google.Chrome.beta"}},
        {chromium,
         "google-chrome-unstable",
         {"google-chrome-unstable", "com.google.ChromeDev", "com.google.Chrome.dev"}},
        {chromium, "google-chrome-canary", {"google-chrome-canary", "com.google.Chrome.canary"}},
        {chromium, "microsoft-edge", {"microsoft-edge", "com.microsoft.Edge", "com.microsoft.edgemac"}},
        {chromium, "microsoft-edge-beta", {"microsoft-edge-beta"}},
        {chromium, "microsoft-edge-dev", {"microsoft-edge-dev", "com.microsoft.EdgeDev"}},
        {chromium, "BraveSoftware/Brave-Browser", {"brave-browser", "com.brave.Browser", "brave_brave"}},
        {chromium, "BraveSoftware/Brave-Browser-Beta", {"brave-browser-beta"}},
        {chromium, "BraveSoftware/Brave-Browser-Nightly", {"brave-browser-nightly"}},
        {chromium, "vivaldi", {"vivaldi-stable", "com.vivaldi.Vivaldi", "vivaldi_vivaldi-stable"}},
        {chromium, "vivaldi-snapshot", {"vivaldi-snapshot"}},
        {chromium, "opera", {"opera", "com.opera.Opera", "opera_opera"}},
        {chromium, "opera-beta", {"opera-beta", "opera-beta_opera-beta"}},
        {chromium, "opera-developer", {"opera-developer", "opera-developer_opera-developer"}},
        {firefox,
         "mozilla/firefox",
         {"firefox", "firefox-esr", "firefox-beta", "firefox-devedition", "firefox-developer-edition",
          "firefox-nightly", "org.mozilla.firefox", "firefox_firefox"},
         ".mozilla/firefox"},
        {firefox, "librewolf/librewolf", {"librewolf", "io.gitlab.librewolf-community"}, ".librewolf"},
        {firefox, "zen", {"zen", "zen-browser", "app.zen_browser.zen"}, ".zen"},
    };
    return list;
}

// Inverts the table: each identifier of the family becomes a key, so "firefox-esr" and
// "firefox_firefox" both lead to "mozilla/firefox".
QHash<QString, QString> folderMap(Family family) {
    QHash<QString, QString> map;
    for (const Browser &browser : browsers()) {
        for (const QString &identifier : browser.identifiers) {
            if (browser.family == family)
                map.insert(identifier, browser.folder);
        }
    }
    return map;
}

// Lists the possible folders in order of preference, sandboxed places before the ordinary ones.
// For "org.mozilla.firefox" these are .mozilla/firefox and config/mozilla/firefox under
// ~/.var/app/org.mozilla.firefox, then .mozilla/firefox in the home folder, then mozilla/firefox
// under appSupportRoot().
QStringList candidates(const Browser &browser, const QString &identifier) {
    QStringList folders;
    const auto add = [&](const QString &home, const QString &configuration) {
        // The older place goes first, so it wins when both exist.
        if (browser.homeFolder)
            folders.append(home + '/' + browser.homeFolder);
        folders.append(configuration + '/' + browser.folder);
    };
    // The dot must be tested first: a Flatpak ID such as "app.zen_browser.zen" also has an
    // underscore and would otherwise pass for a Snap.
    if (identifier.contains('.')) {
        const QString flatpak = QDir::homePath() + "/.var/app/" + identifier;
        add(flatpak, flatpak + "/config");
    } else if (identifier.contains('_')) {
        // The part before the underscore names the Snap's folder: "vivaldi_vivaldi-stable" gives
        // ~/snap/vivaldi.
        const QString snap = QDir::homePath() + "/snap/" + identifier.section('_', 0, 0);
        add(snap + "/common", snap + "/common");
        add(snap + "/common", snap + "/common/.config");
        add(snap + "/current", snap + "/current/.config");
    }
    // Added for every identifier and last, so the list is never empty and its final entry is the
    // place that dataFolder falls back on.
    add(QDir::homePath(), KnownBundles::appSupportRoot());
    return folders;
}

} // namespace

namespace KnownBundles {

const QHash<QString, QString> &chromiumFolderMap() {
    static const auto map = folderMap(Family::chromium);
    return map;
}

const QHash<QString, QString> &firefoxFolderMap() {
    static const auto map = folderMap(Family::firefox);
    return map;
}

bool isChromium(const QString &bundleIdentifier) {
    return chromiumFolderMap().contains(bundleIdentifier);
}

bool isFirefox(const QString &bundleIdentifier) {
    return firefoxFolderMap().contains(bundleIdentifier);
}

// An unknown identifier yields an empty folder name and so false. The prefix also covers the beta
// and dev channels.
bool isEdge(const QString &bundleIdentifier) {
    return chromiumFolderMap().value(bundleIdentifier).startsWith("microsoft-edge");
}

QString appSupportRoot() {
    return UserFolders::config();
}

QString dataFolder(const QString &bundleIdentifier) {
    for (const Browser &browser : browsers()) {
        if (!browser.identifiers.contains(bundleIdentifier))
            continue;
        const QStringList folders = candidates(browser, bundleIdentifier);
        const auto existing =
            std::ranges::find_if(folders, [](const QString &path) { return QFileInfo::exists(path); });
        return existing == folders.end() ? folders.last() : *existing;
    }
    return {};
}

} // namespace KnownBundles
