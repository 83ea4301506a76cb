/*
 * Checks the reading and writing of bus messages and the test for valid UTF-8 in links. Messages
 * written by Wire::call are read back through Wire::take, which moves a view past each message it
 * returns. For the other byte order a reply is spelled out by hand, and the refusal test damages
 * single bytes of that same reply.
 */
#include "launcher/Wire.h"
#include "launcher/Links.h"
#include "tests/support/Testing.h"

namespace {

/// A reply as a peer of the other byte order sends it: to serial 7, one string array ["a\tb", "c"].
std::string bigEndianReply() {
    using namespace std::string_literals;
    // Two fields of 8 bytes each: code 5 with the number 7, and code 8 with the signature "as".
    const std::string fields = "\5\1u\0\0\0\0\7"s + "\x8\1g\0\2as\0"s;
    // The array's length is 14: the first string takes 4 + 3 + 1 bytes, the second 4 + 1 + 1. With
    // the length itself the body has 18 bytes.
    const std::string body = "\0\0\0\x0e"s + "\0\0\0\3a\tb\0"s + "\0\0\0\1c\0"s;
    return "B\2\0\1"s + "\0\0\0"s + char(body.size()) + "\0\0\0\1"s + "\0\0\0"s + char(fields.size()) + fields +
           std::string((8 - fields.size() % 8) % 8, '\0') + body;
}

} // namespace

TEST(Wire, ACallReadsBackWhole) {
    Wire::Call call{.destination = "a.b", .path = "/a", .interface = "a.b", .member = "Open", .autoStart = false};
    call.body.addType("as");
    // The number given is the alignment of the elements: 4 for strings, 8 for the entries of a
    // dictionary below.
    call.body.array(4, [&] {
        for (const char *link : {"https://a.example/?x=1\n", "mailto:b@c.example"})
            call.body.string(link);
    });
    call.body.addType("a{sv}");
    call.body.array(8, [&] {
        call.body.openStructure();
        call.body.string("activation-token");
        call.body.variantString("token");
    });
    // Two messages and the start of a third arrive at once.
    std::string written = Wire::call(call, 2) + Wire::call(call, 3);
    // Twenty bytes hold the fixed header of 16 but no whole message. Wire::take must give nothing
    // for them and leave the view where it is, which the size at the end confirms.
    written += written.substr(0, 20);
    std::string_view bytes = written;

    for (int message = 0; message < 2; ++message) {
        const std::optional<Wire::Message> read = Wire::take(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->type, Wire::Type::call);
        EXPECT_EQ(read->signature, "asa{sv}");
        // Control characters cannot break the lines; the variant is no string of the answer.
        EXPECT_EQ(read->rendered(), "https://a.example/?x=1 \nmailto:b@c.example\nactivation-token\n");
    }
    EXPECT_FALSE(Wire::take(bytes));
    EXPECT_EQ(bytes.size(), 20u);
}

TEST(Wire, TheOtherByteOrderIsRead) {
    const std::string written = bigEndianReply();
    std::string_view bytes = written;
    const std::optional<Wire::Message> reply = Wire::take(bytes);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type, Wire::Type::reply);
    EXPECT_EQ(reply->replySerial, 7u);
    EXPECT_EQ(reply->rendered(), "a b\nc\n");
    EXPECT_TRUE(bytes.empty());
}

TEST(Wire, BytesThatAreNoMessageAreRefusedNotRead) {
    const std::string wrongStart = "X" + bigEndianReply().substr(1);
    std::string_view wrongStartBytes = wrongStart;
    EXPECT_THROW(Wire::take(wrongStartBytes), std::runtime_error);

    // The array claims more bytes than its body has.
    std::string overlong = bigEndianReply();
    // The body is the last 18 bytes, so this is the highest byte of the array's length, which
    // becomes 0x7f00000e. The header is still right, so Wire::take succeeds and the error shows
    // only when the body is read.
    overlong[overlong.size() - 18] = '\x7f';
    std::string_view overlongBytes = overlong;
    const std::optional<Wire::Message> reply = Wire::take(overlongBytes);
    ASSERT_TRUE(reply);
    EXPECT_THROW(reply->rendered(), std::runtime_error);
}

TEST(Links, OnlyStrictUTF8CanTravelAsText) {
    // The refused ones are, in order, an overlong slash, a surrogate, a code point above U+10FFFF,
    // a sequence cut short and a continuation byte on its own.
    const std::pair<const char *, bool> cases[] = {
        {"https://a.example/é", true}, {"😀", true},         {"\xC0\xAF", false}, {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},   {"\xE2\x82", false}, {"\x80", false},     {"", true},
    };
    for (const auto &[text, isValid] : cases)
        EXPECT_EQ(isValidUTF8(text), isValid) << text;
    EXPECT_EQ(linkAsText("file:///tmp/\xFF"), "file:///tmp/%FF");
}
