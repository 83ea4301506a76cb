/*
 * Checks that a link's browser extension origin is taken from the command URL when the native host
 * sent it, and from no other sender.
 */
#include "app/entry/CommandURL.h"

#include "tests/support/Testing.h"

TEST(CommandURLTest, OnlyTheNativeHostGivesLinksAnOrigin) {
    using Sender = CommandURL::Sender;
    // The first source naming browserExtension decides: a bare one gives no origin even with
    // browserExtension:toolbar after it, while "other" is passed over.
    const struct {
        const char *query;
        Sender sender;
        const char *origin;
    } cases[] = {
        {"source=browserExtension:contextmenu", Sender::nativeHost, "contextmenu"},
        {"source=browserExtension&source=browserExtension:toolbar", Sender::nativeHost, ""},
        {"source=browserExtension:other", Sender::nativeHost, ""},
        {"source=other&source=browserExtension:link", Sender::nativeHost, "link"},
        {"source=browserExtension:toolbar", Sender::ownProgram, ""},
        {"source=browserExtension:toolbar", Sender::stranger, ""},
    };
    for (const auto &[query, sender, origin] : cases) {
        const CommandURL command(url(QString("nadrix://open?url=https://a.example/&") + query));
        const auto type = command.request(sender)->browserExtensionType;
        EXPECT_EQ(type ? rawValue(*type) : "", origin) << query;
    }
}
