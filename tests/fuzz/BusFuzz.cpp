/*
 * Feeds mutated byte streams to the reader of bus messages, which may return or refuse them but
 * must not crash. seed() builds a sound stream, and readMessages() takes it apart one message at a
 * time.
 */
#include "launcher/Wire.h"
#include "platform/text/Error.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/support/Testing.h"

namespace {

QByteArray seed() {
    Wire::Call call{.destination = "a.b", .path = "/a", .interface = "a.b", .member = "Open"};
    call.body.addType("as");
    call.body.array(4, [&] {
        for (const char *link : {"https://a.example/", "b"})
            call.body.string(link);
    });
    call.body.addType("a{sv}");
    call.body.array(8, [&] {
        call.body.openStructure();
        call.body.string("k");
        call.body.variantString("v");
    });
    // Two messages lie back to back, so mutations also strike where one ends and the next begins.
    const std::string bytes = Wire::call(call, 2) + Wire::call(call, 3);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

/// Reads messages off the stream as the command does, and each in every way it may be asked.
void readMessages(const QByteArray &input) {
    std::string_view bytes(input.constData(), std::size_t(input.size()));
    try {
        // take() moves the view past the message it returns; the loop ends when there is none
        // left.
        while (const std::optional<Wire::Message> message = Wire::take(bytes)) {
            message->rendered();
            message->firstString();
            try {
                // A message need not hold a number, so this refusal must not end the reading of
                // the stream.
                message->firstNumber();
            } catch (const std::runtime_error &) {
            }
        }
    } catch (const std::runtime_error &error) {
        // fuzz() takes only an Error as a refusal, so the exception is turned into one.
        throw Error(error.what());
    }
}

} // namespace

TEST(Fuzz, BusMessages) {
    fuzz(
        {.seeds = {seed()},
         .words = {"a()", "a{}", "a{sv}", "(((", ")", "v", QByteArray("\1v\0", 3), "aaaaaaaa", "g", "\x7f\xff\xff\xff"},
         .run = readMessages});
}
