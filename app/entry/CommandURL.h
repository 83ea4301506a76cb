#pragma once

#include "app/routing/OpenContext.h"
#include "core/store/ObjectContext.h"

/// A URL of Nadrix's own schemes, through which other programs ask for something. Whatever is wrong with one is thrown
/// as an ApplicationError that names it.
class CommandURL {
public:
    enum class Kind { open, launchApplication };
    /// Who handed the command over. Any web page can send one, through the browser or its extension, so strangers and
    /// the native host may only route links.
    enum class Sender { stranger, ownProgram, nativeHost };

    static bool isCommand(const URL &url);
    explicit CommandURL(const URL &url);

    Kind kind() const { return m_kind; }
    /// For `open`: the request with its links and, from the native host, their origin. File links are refused unless
    /// one of Nadrix's own programs sent them.
    OpenContextPtr request(Sender sender) const;
    /// For `launchApplication`: the entry to start. Only for Nadrix's own programs.
    NadrixHandlerApp *application(const ObjectContext &objects, Sender sender) const;

private:
    NadrixHandlerApp *findApplication(const ObjectContext &objects) const;

    QString m_text;
    Kind m_kind;
    QHash<QString, QStringList> m_query;
};

/// Throws an ApplicationError for a text that is no URL.
URL parsedURL(const QString &text);
