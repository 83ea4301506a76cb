/*
 * Runs the mavrenc helper as a browser would, with frames of a length and JSON on its standard
 * input, and compares the replies byte for byte. The first tests need no Nadrix and cover framing,
 * decoding, broken streams and the command URL. Those of HandOver use the Journey fixture to look
 * at which application a link reaches and whether the reply tells the truth about it. One of them
 * runs the host inside the test instead, to give it a short time limit.
 */
#include "native-host/host/BrowserNativeMessageHost.h"
#include "native-host/host/HandOver.h"
#include "platform/bundle/Bundle.h"
#include "tests/journeys/Journey.h"
#include "tests/native-host/Frame.h"

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace {

// The action differs from the known one only in its case, so the host decodes the request and
// refuses it without handing anything over. The null tabInfo and the unknown member must not
// disturb the decoding.
const QByteArray ping = frame(R"({"action":"NADRIXAPP","url":"u","source":"s","tabInfo":null,"more":1})");
const QByteArray pong = R"({"action":"NADRIXAPP","error":"Unknown action: NADRIXAPP","success":false,"url":"u"})";

QString mavrenc() {
    return Bundle::contentsPath("Helpers/mavrenc");
}

// When no request could be decoded there is no action or link to repeat, so the reply has
// "unknown" and an empty url.
QByteArray readError(const QByteArray &text) {
    return R"({"action":"unknown","error":")" + text + R"(","success":false,"url":""})";
}

// The link goes into the JSON as it is, so any backslash in it must already be written as JSON
// wants it.
QByteArray request(const QByteArray &link) {
    return frame(R"({"action":"nadrixApp","browser":"B","source":"link","url":")" + link + "\"}");
}

QByteArray opened(const QByteArray &link) {
    return R"({"action":"nadrixApp","browser":"B","success":true,"url":")" + link + "\"}";
}

QByteArray notOpened(const QByteArray &link) {
    return R"({"action":"nadrixApp","browser":"B","error":"Failed to open URL in Nadrix app","success":false,"url":")" +
           link + "\"}";
}

// The host must end with exit code 0 in each use, even after broken input. A different code is
// noted as a failure, but the replies are still compared.
QByteArrayList repliesOf(const QStringList &command, const QByteArray &input = {}) {
    const ProcessResult result = run(command, input);
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    return payloads(result.standardOutput);
}

// QFile::copy creates no folders, so the path is made first. The folder matters: some tests depend
// on where the helper finds itself.
QString copyOfMavrenc(const QString &folder) {
    QDir().mkpath(homePath(folder));
    QFile::copy(mavrenc(), homePath(folder + "/mavrenc"));
    return homePath(folder + "/mavrenc");
}

} // namespace

// After a bad length or a cut frame the start of the next one is unknown. A length of 0 followed
// by a whole ping therefore gets one error and no pong. The last case pads a request with spaces
// to 1048575 bytes, the longest accepted, while 1048576 is refused.
TEST(NativeHost, AnswersBrokenFramesAndStopsWhereTheStreamIsLost) {
    const struct {
        QByteArray input;
        QByteArrayList replies;
    } cases[] = {
        {"", {}},
        {ping + ping, {pong, pong}},
        {ping + ping.left(2), {pong, readError("Short read 2/4 before EOF")}},
        {lengthPrefix(10), {readError("Unexpected EOF mid-payload, expected 10 bytes")}},
        {lengthPrefix(10) + "12345", {readError("Short read 5/10 before EOF")}},
        {lengthPrefix(0) + ping, {readError("Invalid message length: 0")}},
        {lengthPrefix(1048576) + ping, {readError("Invalid message length: 1048576")}},
        {lengthPrefix(0xFFFFFFFF), {readError("Invalid message length: 4294967295")}},
        {frame(ping.mid(4).leftJustified(1048575)), {pong}},
    };
    // A browser passes the caller's origin as an argument. Neither it nor "--help" may change the
    // replies.
    for (const auto &[input, replies] : cases)
        EXPECT_EQ(repliesOf({mavrenc(), "chrome-extension://abc/", "--help"}, input), replies);
}

TEST(NativeHost, ReadsOnAfterAPayloadThatIsNoRequest) {
    const QByteArray start = R"({"action":"nadrixApp","source":"link",)";
    // Here the length was right and only the payload is bad, so the stream is still in step. The
    // pong for the ping behind it proves that.
    for (const QByteArray &payload : QByteArrayList{"no", "[]", "{}", start + R"("url":null})", start + R"("url":1})",
                                                    start + R"("url":"u","tabInfo":{"id":"7"}})",
                                                    start + R"("url":"u","tabInfo":{"active":"yes"}})"}) {
        EXPECT_THAT(repliesOf({mavrenc()}, frame(payload) + ping),
                    ElementsAre(Includes(R"({"action":"unknown","error":"Failed to decode message: )"), pong));
    }
}

TEST(NativeHost, AnswersAFrameThatTricklesInWhileThePipeStaysOpen) {
    QProcess host;
    host.start(mavrenc(), {});
    // The first piece ends two bytes into a length, the second five bytes into a payload. Each
    // piece completes exactly one frame, and its reply must come out while the input is still
    // open, not wait in a buffer.
    for (const QByteArray &piece : {ping + ping.left(2), ping.mid(2) + ping.left(9), ping.mid(9)}) {
        host.write(piece);
        ASSERT_TRUE(waitUntil([&] { return host.bytesAvailable() >= frame(pong).size(); }));
        EXPECT_EQ(host.readAll(), frame(pong));
    }
    host.closeWriteChannel();
    EXPECT_TRUE(host.waitForFinished());
}

TEST(NativeHost, EndsWhenAStreamIsBroken) {
    const QByteArray failure = readError("stdin error after 0 bytes");
    // The shell puts the helper's path into $0. Its input is a directory, which can be opened but
    // not read.
    EXPECT_THAT(repliesOf({"sh", "-c", R"("$0" < /)", mavrenc()}), ElementsAre(failure, failure));

    // Requests without end, and a reader that leaves.
    const QString requests = writeFile(homePath("requests"), ping);
    for (const QString output : {"| true", ">&-"}) {
        // PIPESTATUS[1] is the exit code of the helper, the second command of the pipe, and exists
        // in bash but not in every sh. The loop of cat ends only when the helper stops reading, so
        // a helper that stayed would hang the test.
        const QString script = R"(while cat "$1"; do :; done | "$0" )" + output + "; exit ${PIPESTATUS[1]}";
        EXPECT_THAT(repliesOf({"bash", "-c", script, mavrenc(), requests}), ElementsAre());
    }
}

TEST(NativeHost, PutsTheRequestIntoTheCommandURL) {
    // Cuts off everything up to the question mark, so the expectations show the query alone.
    const auto queryFor = [](const QByteArray &members) {
        const QByteArray payload = R"({"action":"nadrixApp",)" + members + '}';
        return handOverURL(NativeMessage::decode(payload)).value().absoluteString().section("nadrix://open?", 1);
    };
    // The windowId is 2^53 + 1, which a double cannot hold: read as one it would come out as
    // 9007199254740992.
    EXPECT_EQ(queryFor(R"("url":"a b&c=%20#é","source":"toolbar","browser":"",
                          "tabInfo":{"title":"T&","id":-7,"windowId":9007199254740993,"incognito":false})"),
              "url=a%20b%26c%3D%2520%23%C3%A9&source=browserExtension:toolbar&browser=&title=T%26&tabId=-7"
              "&windowId=9007199254740993&incognito=false");
    // A browser that is missing gives no parameter, while an empty one above gives "browser=". An
    // empty title, the tab's own url and its active state are left out as well.
    EXPECT_EQ(queryFor(R"("url":"","source":"","tabInfo":{"url":"x","title":"","active":true})"),
              "url=&source=browserExtension:");
}

using HandOver = Journey;

TEST_F(HandOver, ReachesNadrixRunningOrNot) {
    ruleFor(workApp);
    nadrix.save();
    // The escapes must arrive as they were sent: a round of decoding too many would turn %26 into
    // a separator and %7e into a tilde.
    const QByteArray first = "https://a.example/%7e?a=1&b=%26+c#d", second = "https://b.example/";
    EXPECT_THAT(repliesOf({mavrenc()}, request(first) + request(second)), ElementsAre(opened(first), opened(second)));
    EXPECT_THAT(linksOf(work, 2), testing::UnorderedElementsAre(first, second));
}

TEST_F(HandOver, ReportsSuccessOnlyForALinkThatWasAccepted) {
    ruleFor(workApp);
    // The same copy fails before Nadrix is started and succeeds after. The copy whose folder is
    // not named Nadrix.app fails even while Nadrix runs.
    const QString withoutCommand = copyOfMavrenc("a/b/c/Nadrix.app/Contents/Helpers");
    EXPECT_THAT(repliesOf({withoutCommand}, request("https://1.example")), ElementsAre(notOpened("https://1.example")));

    nadrix.start();
    EXPECT_THAT(repliesOf({copyOfMavrenc("Nadrix/Contents/Helpers")}, request("https://2.example")),
                ElementsAre(notOpened("https://2.example")));
    EXPECT_THAT(repliesOf({withoutCommand}, request("https://3.example")), ElementsAre(opened("https://3.example")));
    EXPECT_THAT(linksOf(work), ElementsAre("https://3.example"));
}

TEST_F(HandOver, GivesUpOnANadrixThatHangs) {
    nadrix.start();
    const auto process = pid_t(nadrix.processID());
    // A stopped process still exists but answers nothing, so only the time limit can end the wait.
    kill(process, SIGSTOP);
    QByteArray requests = request("https://a.example/");
    std::FILE *input = fmemopen(requests.data(), requests.size(), "r");
    std::FILE *output = std::fopen(qPrintable(homePath("replies")), "w");
    // Wakes Nadrix again even if the test ends early, so that it can react to being shut down. The
    // host is declared later and so is destroyed before its files are closed.
    const auto cleanUp = qScopeGuard([&] { kill(process, SIGCONT), std::fclose(input), std::fclose(output); });

    BrowserNativeMessageHost host(input, output, 200ms);
    await(host.run());
    // The output file is still open here, so the reply is seen only if the host has flushed it.
    EXPECT_EQ(readFile(homePath("replies")), frame(notOpened("https://a.example/")));
    EXPECT_THAT(logText(), testing::Not(Includes("fallback")));
}

TEST_F(HandOver, PassesOnOnlyWhatNadrixTakesAsALink) {
    ruleFor(homeApp, {"evil.example"});
    ruleFor(workApp, {"work.example"});
    nadrix.start(RealNadrix::Display::none);

    // In JSON the two backslashes are one. Read as a slash it makes work.example the host; read as
    // plain text it would make that a user name at evil.example. The rules send the two hosts to
    // different applications, which shows the reading used.
    const QByteArray disguised = R"(https://work.example\\@evil.example/)";
    // Half of a surrogate pair is no character, so this request fails to decode, and the one after
    // it is still handled.
    const QByteArray halfAPair = R"(https://work.example/\ud800x)";
    EXPECT_THAT(repliesOf({mavrenc()}, request(disguised) + request(halfAPair) + request("--help")),
                ElementsAre(opened(disguised), Includes(R"({"action":"unknown","error":"Failed to decode message: )"),
                            notOpened("--help")));
    EXPECT_THAT(linksOf(work), ElementsAre("https://work.example/@evil.example/"));
    EXPECT_TRUE(nadrix.waitForLog("Cannot parse '--help' as valid URL."));
    EXPECT_EQ(nadrix.log().count("--help"), 1);
    EXPECT_EQ(work.launches().size(), 1);
    EXPECT_THAT(home.launches(), testing::IsEmpty());
}
