#include "core/catalogue/URLTypeScheme.h"

#include "platform/text/Localized.h"

namespace {

using Category = URLTypeScheme::Category;

/// In the order of the cases.
constexpr struct {
    const char *rawValue;
    const char *alias;
    const char *iconSystemName;
    Category category;
} rows[] = {
    {"https", "http", "globe", Category::canonical},
    {"mailto", "message", "envelope", Category::canonical},
    {"tel", nullptr, "phone", Category::canonical},
    {"file", nullptr, "document", Category::canonical},
    {"ssh", nullptr, "terminal", Category::remote},
    {"sftp", nullptr, "externaldrive.connected.to.line.below", Category::remote},
    {"telnet", nullptr, "terminal", Category::remote},
    {"mosh", nullptr, "terminal", Category::remote},
    {"vnc", nullptr, "display", Category::remote},
    {"rdp", nullptr, "display", Category::remote},
    {"x-man-page", nullptr, "book", Category::remote},
    {"vscode", nullptr, "chevron.left.forwardslash.chevron.right", Category::editors},
    {"vscode-insiders", nullptr, "chevron.left.forwardslash.chevron.right", Category::editors},
    {"cursor", nullptr, "chevron.left.forwardslash.chevron.right", Category::editors},
    {"zed", nullptr, "chevron.left.forwardslash.chevron.right", Category::editors},
    {"jetbrains", nullptr, "chevron.left.forwardslash.chevron.right", Category::editors},
    {"fleet", nullptr, "chevron.left.forwardslash.chevron.right", Category::editors},
    {"github-mac", "x-github-client", "arrow.triangle.branch", Category::git},
    {"sourcetree", nullptr, "arrow.triangle.branch", Category::git},
    {"fork", nullptr, "arrow.triangle.branch", Category::git},
    {"slack", nullptr, "bubble.left.and.bubble.right", Category::communication},
    {"zoommtg", "zoomus", "video", Category::communication},
    {"msteams", nullptr, "video", Category::communication},
    {"tg", nullptr, "paperplane", Category::communication},
    {"discord", nullptr, "bubble.left.and.bubble.right", Category::communication},
    {"webcal", "ical", "calendar", Category::calendar},
    {"otpauth", nullptr, "key", Category::authentication},
    {"jnlp", nullptr, "cup.and.saucer", Category::other},
    {"magnet", nullptr, "arrow.down.circle", Category::other},
};
static_assert(std::size(rows) == URLTypeScheme::magnet + 1);

QString displayName(URLTypeScheme::Case value) {
    using enum URLTypeScheme::Case;
    switch (value) {
    case browser:
        //: Sidebar name for the handler of http/https links (web browsers).
        return localized("Web Browsers");
    case mail:
        //: Sidebar name for the handler of mailto: links (email apps).
        return localized("Mail apps");
    case tel:
        //: Sidebar name for the handler of tel: links (phone/calling apps).
        return localized("Call apps");
    case file:
        //: Sidebar name for the handler of files opened from Finder.
        return localized("Files");
    case ssh:
        return "SSH";
    case sftp:
        return "SFTP";
    case telnet:
        return "Telnet";
    case mosh:
        return "Mosh";
    case vnc:
        return "VNC";
    case rdp:
        //: Name of the rdp: URL scheme handler (Remote Desktop connections).
        return localized("Remote Desktop");
    case xManPage:
        //: Name of the x-man-page: URL scheme handler (Unix manual pages).
        return localized("Man Pages");
    case vscode:
        return "VS Code";
    case vscodeInsiders:
        return "VS Code Insiders";
    case cursor:
        return "Cursor";
    case zed:
        return "Zed";
    case jetbrains:
        return "JetBrains";
    case fleet:
        return "Fleet";
    case githubDesktop:
        return "GitHub Desktop";
    case sourcetree:
        return "Sourcetree";
    case fork:
        return "Fork";
    case slack:
        return "Slack";
    case zoom:
        return "Zoom";
    case msteams:
        return "Microsoft Teams";
    case telegram:
        return "Telegram";
    case discord:
        return "Discord";
    case webcal:
        //: Name of the webcal: URL scheme handler (subscribed calendars).
        return localized("Calendar Subscriptions");
    case otpauth:
        //: Name of the otpauth: URL scheme handler (2FA/TOTP setup links).
        return localized("One-Time Passwords");
    case jnlp:
        return "Java Web Start";
    case magnet:
        //: Name of the magnet: URL scheme handler (BitTorrent magnet links).
        return localized("Magnet Links");
    }
    return {};
}

} // namespace

std::optional<URLTypeScheme> URLTypeScheme::fromRawValue(const QString &scheme) {
    const QString lowered = scheme.toLower();
    for (const URLTypeScheme candidate : allCases()) {
        const auto &row = rows[candidate.m_case];
        if (lowered == QLatin1String(row.rawValue) || (row.alias && lowered == QLatin1String(row.alias)))
            return candidate;
    }
    return std::nullopt;
}

QList<URLTypeScheme> URLTypeScheme::allCases() {
    QList<URLTypeScheme> cases;
    for (size_t index = 0; index < std::size(rows); ++index)
        cases.append(Case(index));
    return cases;
}

QString URLTypeScheme::rawValue() const {
    return rows[m_case].rawValue;
}

URLTypeScheme::SchemeInfo URLTypeScheme::info() const {
    const auto &row = rows[m_case];
    return {displayName(m_case), row.iconSystemName, row.alias ? QStringList{row.alias} : QStringList(), row.category};
}
