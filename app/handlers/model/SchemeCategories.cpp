/*
 * Sorts scheme handlers under a fixed list of headings and answers lookups about a scheme's
 * display data. categorySections() is the one table behind it: handlersIn() filters the stored
 * handlers by a section's schemes, and infoOf() gives the names by which they are ordered.
 */
#include "app/handlers/model/SchemeCategories.h"

#include "core/store/ObjectContext.h"
#include "platform/text/Collation.h"
#include "platform/text/Localized.h"

// Gives the same list on each call. handlersIn() recognises the last section by its address, so
// callers must pass an element of this list and not a copy.
const QList<CategorySection> &categorySections() {
    using enum URLTypeScheme::Case;
    // Built on the first call, which also fixes the language of the titles.
    static const QList<CategorySection> sections{
        {localized("Mail & calls"), {mail, tel}},
        {localized("Editors & IDEs"), {vscode, vscodeInsiders, cursor, zed, jetbrains, fleet}},
        {localized("Remote & terminal"), {ssh, sftp, telnet, mosh, vnc, rdp, xManPage}},
        {localized("Git tools"), {githubDesktop, sourcetree, fork}},
        {localized("Communication"), {slack, zoom, msteams, telegram, discord}},
        {localized("Calendar"), {webcal}},
        {localized("Authentication"), {otpauth}},
        {localized("Other"), {jnlp, magnet}},
    };
    return sections;
}

QList<NadrixSchemeHandler *> schemeHandlers(const ObjectContext &objects) {
    return sortedByName(
        objects.fetch<NadrixSchemeHandler>([](const auto *handler) { return !handler->isBrowserHandler(); }),
        [](const NadrixSchemeHandler *handler) { return handler->scheme(); });
}

QList<NadrixSchemeHandler *> handlersIn(const CategorySection &section, const ObjectContext &objects) {
    const auto isIn = [](const CategorySection &section, const NadrixSchemeHandler *handler) {
        return std::ranges::count(section.schemes, handler->scheme(), &URLTypeScheme::rawValue) > 0;
    };
    // The last heading also takes schemes that no heading names, as a restored backup may hold, so that every
    // handler can be reached.
    const bool isLast = &section == &categorySections().last();
    const auto belongs = [&](const NadrixSchemeHandler *handler) {
        if (isIn(section, handler))
            return true;
        // With a stored scheme "foo" that is in no section, the first seven sections refuse it,
        // and the last takes it because none_of() finds no match. The web handler and the file
        // scheme would pass that test too, hence the two exclusions.
        return isLast && !handler->isBrowserHandler() &&
               handler->scheme() != URLTypeScheme(URLTypeScheme::file).rawValue() &&
               std::ranges::none_of(categorySections(),
                                    [&](const CategorySection &other) { return isIn(other, handler); });
    };
    return sortedByName(objects.fetch<NadrixSchemeHandler>(belongs),
                        [](const NadrixSchemeHandler *handler) { return infoOf(*handler).displayName; });
}

URLTypeScheme::SchemeInfo infoOf(const NadrixSchemeHandler &handler) {
    if (const auto known = URLTypeScheme::fromRawValue(handler.scheme()))
        return known->info();
    // Keeps the caller free of a null case: the raw scheme serves as display name, with no
    // aliases.
    return {handler.scheme(), "link", {}, URLTypeScheme::Category::other};
}

bool matchesSearch(URLTypeScheme scheme, const QString &searchText) {
    const URLTypeScheme::SchemeInfo info = scheme.info();
    const QStringList names = QStringList{info.displayName, scheme.rawValue()} + info.aliases;
    // Trimming turns a blank text into an empty one, which every name contains. " MAIL " finds the
    // same as "mail".
    return !names.filter(searchText.trimmed(), Qt::CaseInsensitive).isEmpty();
}
