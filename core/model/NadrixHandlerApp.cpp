/*
 * Derives an entry's names, labels and icon from its attributes and from what is read at its path.
 * facts() holds that reading for the original name, the declared schemes and the icon.
 * displayName() builds on it, adding the profile label unless the user chose a name.
 */
#include "core/model/NadrixHandlerApp.h"

#include "core/catalogue/KnownBundles.h"
#include "platform/text/Localized.h"
#include "platform/workspace/DesktopEntry.h"
#include "platform/workspace/Icons.h"

#include <QDir>

namespace {

const QString separator = " — ";

QString lastPathComponent(const QString &path) {
    // cleanPath() drops a trailing slash, after which the last section would be empty:
    // /opt/Foo.app/ gives Foo.app.
    return QDir::cleanPath(path).section('/', -1);
}

QString withoutExtension(const QString &fileName) {
    const qsizetype dot = fileName.lastIndexOf('.');
    // A dot at the very start is no extension: .tool stays whole, while a.tar.gz becomes a.tar.
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace

NadrixHandlerApp::Facts &NadrixHandlerApp::facts() const {
    // Reads again only when the path differs, so a file changed in place keeps its old facts. New
    // facts start with a null icon, which image() then fills.
    if (!m_facts || m_facts->path != path()) {
        const auto entry = DesktopEntry::fromPath(path());
        m_facts = {.path = path(),
                   .name = entry ? entry->name() : withoutExtension(lastPathComponent(path())),
                   .schemes = entry ? entry->schemes() : QStringList()};
    }
    return *m_facts;
}

QList<ScriptExample> NadrixHandlerApp::scriptExamples() const {
    return handler() && handler()->isMailHandler() ? ScriptExamples::mailRewrites() : QList<ScriptExample>();
}

QString NadrixHandlerApp::appOriginalName() const {
    return facts().name;
}

// A stored name equal to the application's own does not count as custom, so displayName() still
// adds the profile.
bool NadrixHandlerApp::customName() const {
    return !name().isEmpty() && name() != appOriginalName();
}

QString NadrixHandlerApp::appName() const {
    return name().isEmpty() ? appOriginalName() : name();
}

bool NadrixHandlerApp::usesProfile() const {
    return (browserUseProfiles() || browserProfilePrivate()) && !browserProfileName().isEmpty();
}

// For a private entry with the profile Work, a Chromium browser other than Edge gives "Work —
// Incognito".
QString NadrixHandlerApp::profileLabel() const {
    const QString profile = browserProfileDisplayName().isEmpty() ? browserProfileName() : browserProfileDisplayName();
    if (!browserProfilePrivate())
        return profile;
    // The prefix test also takes in longer identifiers that begin with Safari's, whereas
    // isSafari() wants the whole one.
    if (profile.isEmpty() || bundleIdentifier().startsWith(KnownBundles::safari, Qt::CaseInsensitive))
        return browserPrivateDisplayName();
    return profile + separator + browserPrivateDisplayName();
}

QString NadrixHandlerApp::browserPrivateDisplayName() const {
    return isChromium() && !KnownBundles::isEdge(bundleIdentifier()) ? localized("Incognito") : localized("Private");
}

QString NadrixHandlerApp::displayName() const {
    if (customName())
        return name();
    // A stored profile name is left out while neither profiles nor private mode are on.
    const QString profile = browserUseProfiles() || browserProfilePrivate() ? profileLabel() : QString();
    return profile.isEmpty() ? appOriginalName() : appOriginalName() + separator + profile;
}

QIcon NadrixHandlerApp::image() const {
    // A reference into the facts, so the icon assigned below is kept for later calls. A lookup
    // that gives a null icon is repeated next time.
    QIcon &icon = facts().icon;
    if (icon.isNull())
        icon = getApplicationImage(path());
    return icon;
}

bool NadrixHandlerApp::isChromium() const {
    return KnownBundles::isChromium(bundleIdentifier());
}

bool NadrixHandlerApp::isFirefox() const {
    return KnownBundles::isFirefox(bundleIdentifier());
}

bool NadrixHandlerApp::isSafari() const {
    return bundleIdentifier().compare(KnownBundles::safari, Qt::CaseInsensitive) == 0;
}

bool NadrixHandlerApp::nativeSchemeSupport() const {
    // Null without a handler or for a file handler, and the answer is then false.
    const auto *schemeHandler = dynamic_cast<const NadrixSchemeHandler *>(handler());
    return schemeHandler && facts().schemes.contains(schemeHandler->scheme(), Qt::CaseInsensitive);
}

URL NadrixHandlerApp::launchURLWithNadrix() const {
    URLComponents components;
    components.setScheme("nadrix");
    components.setHost("launchApplication.nadrix.internal");
    // The scheme and host are the same for all entries, and appid alone tells which one to start.
    components.setQueryItems({{"appid", uriRepresentation()}});
    return *URL::fromComponents(components);
}

QString NadrixHandlerApp::getNameFromPath(const QString &path) {
    if (const auto entry = DesktopEntry::fromPath(path))
        return entry->name();
    const QString fileName = lastPathComponent(path);
    // Strips only these two endings, so run.sh keeps its name here, while facts() would shorten it
    // to run.
    return fileName.endsWith(".app") || fileName.endsWith(".desktop") ? withoutExtension(fileName) : fileName;
}

QIcon NadrixHandlerApp::getApplicationImage(const QString &path) {
    return Icons::forApplication(path);
}
