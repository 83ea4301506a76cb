/*
 * Decides whether a host belongs to a link shortener, and follows redirects one hop at a time.
 * Stored entries and the host in question go through the same normalization at each comparison, so
 * the spelling in the list does not matter. Resolving does not consult the list; a caller asks
 * shouldResolve for that. When a hop fails, the caller still gets the furthest address accepted so
 * far.
 */
#include "app/routing/Shorteners.h"

#include "core/model/NadrixURLShortener.h"
#include "platform/http/RedirectProbe.h"
#include "platform/log/Logger.h"
#include "platform/url/Host.h"

namespace {

constexpr Logger logger{"NadrixURLShortener"};

constexpr int mostRedirects = 30;

// These are already in the form that normalizedDomain gives, and addDefaults stores them as they
// stand. An entry without a wildcard covers its exact host only, so "maps.app.goo.gl" needs a
// place beside "goo.gl".
constexpr const char *builtInDomains[] = {"1url.cz",   "2.gp",      "a.co",        "adf.ly",      "aka.ms",
                                          "amzn.asia", "amzn.eu",   "amzn.to",     "apple.co",    "bbc.in",
                                          "bc.vc",     "bit.do",    "bit.ly",      "bitly.com",   "bl.ink",
                                          "bloom.bg",  "buff.ly",   "chilp.it",    "clck.ru",     "cnb.cx",
                                          "cnn.it",    "cutt.ly",   "db.tt",       "dlvr.it",     "dub.sh",
                                          "ebay.to",   "econ.st",   "eepurl.com",  "fb.me",       "flic.kr",
                                          "flip.it",   "forms.gle", "g.co",        "geni.us",     "git.io",
                                          "goo.gl",    "hubs.la",   "hubs.li",     "hubs.ly",     "ift.tt",
                                          "is.gd",     "j.mp",      "kutt.it",     "lnkd.in",     "maps.app.goo.gl",
                                          "mcaf.ee",   "msft.it",   "mzl.la",      "n.pr",        "nyti.ms",
                                          "ouo.io",    "ow.ly",     "pin.it",      "po.st",       "qr.ae",
                                          "qrco.de",   "rb.gy",     "rebrand.ly",  "redd.it",     "reut.rs",
                                          "s.id",      "short.gy",  "shorte.st",   "shorturl.at", "snip.ly",
                                          "soo.gd",    "spoti.fi",  "t.co",        "t.ly",        "tcrn.ch",
                                          "tiny.cc",   "tiny.one",  "tinyurl.com", "tr.im",       "trib.al",
                                          "u.to",      "v.gd",      "vk.cc",       "wapo.st",     "wp.me",
                                          "youtu.be"};

bool isWebAddress(const URL &url) {
    return (url.hasScheme("http") || url.hasScheme("https")) && !url.host().isEmpty();
}

// A setting of 0 or less counts as one second.
std::chrono::seconds timeLimit(const ConfigurationManager &settings) {
    // A timer cannot count much further than the upper bound.
    return std::chrono::seconds(std::clamp(settings.redirectsTimeout(), 1, 1'000'000));
}

} // namespace

QString Shorteners::normalizedDomain(const QString &domain) {
    QString text = domain.trimmed().toLower();
    // "bit.ly." is "bit.ly" written out to the root.
    if (text.endsWith('.'))
        text.chop(1);
    // The wildcard is set aside because only the name behind it can be converted:
    // "*.bücher.example" becomes "*.xn--bcher-kva.example".
    const QString wildcard = text.startsWith(u"*.") ? "*." : "";
    const QString name = text.mid(wildcard.size());
    if (std::ranges::all_of(name, [](QChar character) { return character.unicode() < 0x80; }))
        return text;
    // A name that is no valid international one is kept, and matches nothing.
    return wildcard + browsersHost(name, true).value_or(name);
}

bool Shorteners::isShortener(const ObjectContext &objects, const QString &domain) {
    const QString host = normalizedDomain(domain);
    const auto covers = [&](const NadrixURLShortener *shortener) {
        const QString entry = normalizedDomain(shortener->domain());
        return entry == host ||
               (entry.startsWith(u"*.") && entry.count('.') >= 2 && host.endsWith(QStringView(entry).mid(1)));
    };
    return !objects.fetch<NadrixURLShortener>(covers).isEmpty();
}

bool Shorteners::shouldResolve(const ObjectContext &objects, const URL &url) {
    // An entry whose domain is still empty would equal an empty host, so addresses without a host
    // are turned away first.
    return !url.host().isEmpty() && isShortener(objects, url.host());
}

int Shorteners::addDefaults(ObjectContext &objects) {
    int added = 0;
    for (const char *domain : builtInDomains) {
        // Asks for coverage, not equality: with "*.goo.gl" in the list, "maps.app.goo.gl" is not
        // added.
        if (!isShortener(objects, domain)) {
            objects.insert<NadrixURLShortener>()->domain = domain;
            ++added;
        }
    }
    return added;
}

Task<URL> Shorteners::resolve(URL url, const ConfigurationManager &settings) {
    try {
        for (int hop = 0; hop < mostRedirects && isWebAddress(url); ++hop) {
            // The limit goes to each probe separately, so a setting of 5 seconds allows up to 150
            // for 30 hops.
            const std::optional<URL> target = co_await probeRedirect(url, timeLimit(settings));
            if (!target)
                co_return url;
            // A server must not be able to make Nadrix open a local file or run one of its commands.
            if (!isWebAddress(*target))
                throw Error("The redirect leads to no web address.");
            // Moves on only after the check, so that a later failure returns the last accepted
            // address.
            url = *target;
        }
        // An address that is no web address to begin with skips the loop and comes back unchanged,
        // without an error. A web address at this point means that all 30 hops were used.
        if (isWebAddress(url))
            throw Error("Too many redirects.");
    } catch (const std::exception &error) {
        logger.error("failed to resolve %s. %{public}s", url.absoluteString(), error);
    }
    co_return url;
}
