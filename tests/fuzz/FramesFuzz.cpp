/*
 * Feeds mutated streams of framed requests to the reader of the native host and checks that it
 * comes to an end and that each reply repeats the URL of its request. One test mutates the whole
 * stream, the other only what is inside a frame.
 */
#include "native-host/protocol/Frames.h"
#include "tests/fuzz/Fuzzer.h"
#include "tests/native-host/Frame.h"
#include "tests/support/Testing.h"

namespace {

const QByteArray request = R"({"action":"nadrixApp","url":"https://a.example/\u00e9","source":"link","browser":"B",)"
                           R"("tabInfo":{"url":"u","title":"t","id":-1,"windowId":2,"active":true,"incognito":null}})";

/// Reads to the end, as the host does, and expects each request to be echoed unharmed.
void readFrames(QByteArray stream) {
    std::FILE *input = fmemopen(stream.data(), stream.size(), "r");
    const auto close = qScopeGuard([input] { std::fclose(input); });
    // Each read has to use up at least one byte, so size + 1 reads must reach the end. A reader
    // that stands still falls out of the loop into the failure.
    for (qsizetype reads = 0; reads <= stream.size(); ++reads) {
        try {
            const NativeMessage message = readMessage(input);
            const QJsonDocument reply = QJsonDocument::fromJson(NativeResponse::answering(message).encode());
            EXPECT_EQ(reply["url"].toString(), message.url);
        } catch (const NativeReadError &error) {
            // After a malformed message the next one can still be read; other errors end the
            // stream.
            if (error.kind != NativeReadError::Kind::malformed)
                return;
        }
    }
    ADD_FAILURE() << "The reader does not come to an end.";
}

} // namespace

TEST(Fuzz, NativeMessageFrames) {
    fuzz({.seeds = {frame(request) + frame("{}") + frame(request)},
          .words = {lengthPrefix(0), lengthPrefix(1), lengthPrefix(0xFFFFF), lengthPrefix(0x100000)},
          .run = readFrames});
}

TEST(Fuzz, NativeMessagePayloads) {
    // The frame is built after the mutation, so its length is right and the damage gets as far as
    // the JSON.
    fuzz({.seeds = {request},
          .words = {"null", "1e999", "9223372036854775808", "\\ud800", "\\u0000", "[[[[", "{\"a\":"},
          .run = [](const QByteArray &payload) { readFrames(frame(payload)); }});
}
