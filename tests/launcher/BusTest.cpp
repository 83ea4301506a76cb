/*
 * Runs the real nadrix command against a fake session bus that misbehaves in a chosen way, and
 * checks what the user gets: the exit code, the message and the time it took. Each case sets up a
 * FakeBus with a behaviour, passes its address in DBUS_SESSION_BUS_ADDRESS and waits for the
 * command to end. Tests that need the standard output use run(), and the others use nadrixOn(),
 * which allows for longer waits. A fake answer is made of raw message bytes, so it can also break
 * the rules of the protocol.
 */
#include "platform/bundle/Bundle.h"
#include "tests/launcher/FakeBus.h"
#include "tests/support/Testing.h"

#include <QElapsedTimer>
#include <QProcess>

#include <thread>

using namespace std::chrono_literals;

namespace {

QString nadrix() {
    return Bundle::prefixPath("bin/nadrix");
}

struct Outcome {
    int exitCode;
    QString error;
    std::chrono::milliseconds took;
};

// The address of the bus is set for the started command alone, so the tests do not touch the
// environment of their own process.
Outcome nadrixOn(const std::string &address, QStringList arguments = {"https://a.example/"},
                 const QStringList &environment = {}) {
    QElapsedTimer timer;
    timer.start();
    // Longer than run() waits: the command may wait 30 seconds and more.
    QProcess process;
    // env takes the leading words with a = as variables and the first one without as the program,
    // so the variables have to stand before the path of nadrix.
    process.start("env", QStringList{"DBUS_SESSION_BUS_ADDRESS=" + QString::fromStdString(address)} + environment +
                             QStringList{nadrix()} + arguments);
    // The command sees the end of its input at once and cannot wait for more.
    process.closeWriteChannel();
    // Far above the 30 seconds that a command may take, so it is reached only if a limit inside
    // the command does not work. The process is killed when it goes out of scope.
    if (!process.waitForFinished(150'000))
        throw Error("nadrix did not end.");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()).trimmed(),
            std::chrono::milliseconds(timer.elapsed())};
}

} // namespace

// The limits are seconds, where a sound bus takes a millisecond: far below them would be a test of the machine.
TEST(Bus, EveryStepEndsWithinItsLimit) {
    // Some 120 bytes for each link make about 368 kB, which is more than a local socket usually
    // buffers. With fewer, the request could fit into the buffer, and the command would not notice
    // that the bus reads nothing.
    const QStringList manyLinks = [] {
        QStringList links;
        for (int link = 0; link < 3000; ++link)
            links.append(QString("https://a.example/%1/").arg(link) + QString(100, 'x'));
        return links;
    }();
    const struct {
        FakeBus::Behaviour behaviour;
        QStringList arguments;
        const char *error;
    } cases[] = {
        {{.answers = false}, {"https://a.example/"}, "nadrix: the session bus did not answer within 5 seconds"},
        {{.login = FakeBus::Login::endless},
         {"https://a.example/"},
         "nadrix: the session bus answered the login with something that is not the bus protocol"},
        {{.reads = false}, manyLinks, "nadrix: the session bus does not take the request"},
    };
    // Each case gets a bus of its own, as the behaviour is fixed when the bus is made.
    for (const auto &[behaviour, arguments, error] : cases) {
        const FakeBus bus(behaviour);
        const Outcome outcome = nadrixOn(bus.address(), arguments);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.error, error);
        EXPECT_LT(outcome.took, 20s) << error;
    }
}

TEST(Bus, AnAnswerCountsOnlyFromTheAddresseeAndInItsForm) {
    // Only the last of these is Nadrix's reply; the others carry its serial as well.
    const FakeBus bus({.nadrix = [](const Wire::Message &request) {
        using enum Wire::Type;
        // The four go out together, with the real reply last. If the command took one of the
        // others, it would print that one's text, so the output tells which check failed. The
        // first has the wrong sender, and the next two have the right sender but are no reply.
        return std::optional(
            FakeBus::message(reply, request.serial, ":1.666", "s", FakeBus::string("forged")) +
            FakeBus::message(signal, request.serial, FakeBus::nadrixName, "s", FakeBus::string("signal")) +
            FakeBus::message(call, request.serial, FakeBus::nadrixName, "s", FakeBus::string("call")) +
            FakeBus::message(reply, request.serial, FakeBus::nadrixName, "s", FakeBus::string("Nadrix")));
    }});
    // run() rather than nadrixOn(), whose outcome does not hold the standard output.
    const ProcessResult result =
        run({"env", QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.address()), nadrix(), "--focus-hints"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(result.standardOutput, "Nadrix\n");
}

TEST(Bus, ANadrixThatEndsBeforeItAnswersIsReplacedFewTimesAndWithinTheLimitOfTheWholeCommand) {
    // As the bus tells of a Nadrix that was killed while it carried out the call, and so does each one started anew.
    const auto endingAfter = [](std::chrono::milliseconds delay) {
        return FakeBus::Behaviour{.hasNadrix = false, .nadrix = [=](const Wire::Message &call) {
                                      std::this_thread::sleep_for(delay);
                                      return std::optional(FakeBus::message(
                                          Wire::Type::error, call.serial, "org.freedesktop.DBus", "s",
                                          FakeBus::string("Nadrix ended"), "org.freedesktop.DBus.Error.NoReply"));
                                  }};
    };
    // sends is how often the command makes the call. Without a delay it gives up after the fourth
    // and shows the error it got. With 12 seconds, the calls begin at about 0, 12 and 24, and the
    // third would end at 36, so the limit of 30 stops it. A limit that began anew with each call
    // would not be reached.
    const struct {
        std::chrono::milliseconds delay;
        long sends;
        const char *error;
    } cases[] = {
        {0ms, 4, "nadrix: Nadrix ended"},
        // Each try alone is well within the 30 seconds, the third is not.
        {12s, 3, "nadrix: no answer came within 30 seconds"},
    };
    for (const auto &[delay, sends, error] : cases) {
        const FakeBus bus(endingAfter(delay));
        const Outcome outcome = nadrixOn(bus.address(), {"--focus-hints"});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.error, error);
        // bus.calls() may hold other calls as well, so those with this name are counted.
        EXPECT_EQ(std::ranges::count(bus.calls(), "FocusHints"), sends) << error;
    }
}

TEST(Bus, AFloodOfStrayMessagesIsReadInPassing) {
    // Replies to calls that nobody made, and signals, before the one answer.
    const std::string strays = [] {
        std::string bytes;
        // Odd numbers give a reply and even ones a signal, 300,000 of each. Their serials begin at
        // a million, far from the low ones of a command that makes few calls.
        for (std::uint32_t serial = 0; serial < 600'000; ++serial)
            bytes += FakeBus::message(serial % 2 ? Wire::Type::reply : Wire::Type::signal, 1'000'000 + serial, ":1.8");
        return bytes;
    }();
    // The strays are built before the bus starts, so that the command's time does not pass while
    // they are put together.
    const FakeBus bus({.nadrix = [&](const Wire::Message &call) {
        return std::optional(strays + FakeBus::message(Wire::Type::reply, call.serial, FakeBus::nadrixName, "s",
                                                       FakeBus::string("Work")));
    }});
    const ProcessResult result =
        run({"env", QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus.address()), nadrix(), "--focus-hints"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(result.standardOutput, "Work\n");
}

TEST(Bus, WhatTheBusSaysReachesTheTerminalWithoutItsControlCharacters) {
    // An empty text gives a message without a body and so without a signature. The command then
    // has just the name of the error to show.
    const auto failing = [](std::string errorName, std::string text) {
        return FakeBus::Behaviour{.nadrix = [=](const Wire::Message &call) {
            return std::optional(FakeBus::message(Wire::Type::error, call.serial, FakeBus::nadrixName,
                                                  text.empty() ? "" : "s", text.empty() ? "" : FakeBus::string(text),
                                                  errorName));
        }};
    };
    // Escape, bell, carriage return, delete and U+009B become a question mark each, the last one
    // although it takes two bytes in UTF-8. The line break and the no-break space U+00A0 stay. The
    // literals are split because a hex escape takes in all hex digits that follow: "\x9b2J" would
    // read the 2 as part of the number.
    const std::pair<FakeBus::Behaviour, const char *> cases[] = {
        // A line for each link that failed stays a line.
        {failing("app.tarvelin.Nadrix.Error.Failed", "\x1b]0;title\x07\rfirst\nsecond\x7f\xc2\x9b"
                                                     "2J\xc2\xa0"
                                                     "end"),
         "nadrix: ?]0;title??first\nsecond??2J\xc2\xa0"
         "end"},
        {failing("a.b\x1b[2J\xc2\x9b", ""), "nadrix: the session bus answered with the error a.b?[2J?"},
    };
    for (const auto &[behaviour, error] : cases) {
        const FakeBus bus(behaviour);
        EXPECT_EQ(nadrixOn(bus.address(), {"--focus-hints"}).error, error);
    }
}

TEST(Bus, RepliesThatTheStandardForbidsEndTheCommand) {
    const auto answering = [](std::string signature, std::string body) {
        return FakeBus::Behaviour{.nadrix = [=](const Wire::Message &call) {
            return std::optional(
                FakeBus::message(Wire::Type::reply, call.serial, FakeBus::nadrixName, signature, body));
        }};
    };
    // One level is the signature "v" with its length and its zero byte, so 3 bytes open a variant
    // inside a variant. Three million levels fit into 9 MB, and a reader that called itself for
    // each would run out of stack. The lengths are given because the strings contain zero bytes.
    const std::string nestedVariants = [] {
        std::string body;
        for (int level = 0; level < 3'000'000; ++level)
            body += std::string("\1v\0", 3);
        return body + std::string("\1y\0\0", 4);
    }();
    // The first two bodies announce an array of 16 bytes, then pad to 8 and add 16 zero bytes. An
    // element of "()" or "{}" takes no bytes, so a reader that went on until the 16 were used up
    // would never finish. The signature has to be refused before the array is read.
    const struct {
        FakeBus::Behaviour behaviour;
        const char *error;
    } cases[] = {
        {answering("a()", std::string("\x10\0\0\0\0\0\0\0", 8) + std::string(16, '\0')),
         "nadrix: a bus message has a broken signature"},
        {answering("a{}", std::string("\x10\0\0\0\0\0\0\0", 8) + std::string(16, '\0')),
         "nadrix: a bus message has a broken signature"},
        {answering("v", nestedVariants), "nadrix: a bus message nests its values too deeply"},
        {{.nadrix =
              [](const Wire::Message &call) {
                  // Only the header, which announces more than the standard allows.
                  std::string header = FakeBus::message(Wire::Type::reply, call.serial, FakeBus::nadrixName, "s");
                  // Bytes 4 to 7 of a header hold the length of the body. 1 << 27 is 128 MiB,
                  // which is the most a whole message may have, so the header on top of it is
                  // already too much. The command must refuse this from the header alone, as no
                  // body follows.
                  const std::uint32_t length = 1 << 27;
                  std::memcpy(header.data() + 4, &length, 4);
                  return std::optional(header);
              }},
         "nadrix: the bus sent a message that is too long"},
        {{.nadrix =
              [](const Wire::Message &call) {
                  // An error of Nadrix's own without a text gets a sentence in place of the bare
                  // name.
                  return std::optional(FakeBus::message(Wire::Type::error, call.serial, FakeBus::nadrixName, {}, {},
                                                        "app.tarvelin.Nadrix.Error.Failed"));
              }},
         "nadrix: Nadrix could not carry out the request"},
        {{.nadrix =
              [](const Wire::Message &call) {
                  // The bus itself sends this one, and its name is shown because it is all there
                  // is to go by.
                  return std::optional(FakeBus::message(Wire::Type::error, call.serial, "org.freedesktop.DBus", {}, {},
                                                        "org.freedesktop.DBus.Error.AccessDenied"));
              }},
         "nadrix: the session bus answered with the error org.freedesktop.DBus.Error.AccessDenied"},
    };
    for (const auto &[behaviour, error] : cases) {
        const FakeBus bus(behaviour);
        const Outcome outcome = nadrixOn(bus.address(), {"--focus-hints"});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.error, error);
    }
}

TEST(Bus, TheAddressAndTheLoginSayWhatIsWrong) {
    const FakeBus bus({});
    // Cuts off "unix:path=", which has 10 characters, so that the cases can build other addresses
    // for the same socket.
    const std::string path = bus.address().substr(10);
    QDir().mkpath(homePath("run-fake"));
    // Listens where unix:runtime=yes leads to, the file bus in XDG_RUNTIME_DIR. Both buses have to
    // live until the loop below is through.
    const FakeBus inRuntimeFolder({}, homePath("run-fake/bus").toStdString());
    // 5 + 120 + 4 = 129 bytes. A socket address has room for 108, one of which is the closing
    // zero.
    const QString longPath = "/tmp/" + QString(120, 'd') + "/bus";
    // An empty error means that the command has to succeed. In the second case, the address that
    // cannot be used is passed over for the next one after the semicolon, while the same tcp
    // address alone is an error.
    const struct {
        std::string address;
        QStringList environment;
        QString error;
    } cases[] = {
        {"unix:path=" + path + ",guid=0123456789abcdef0123456789abcdef", {}, ""},
        {"tcp:host=localhost,port=1;unix:path=" + path, {}, ""},
        {"unix:runtime=yes", {"XDG_RUNTIME_DIR=" + homePath("run-fake")}, ""},
        {"unix:path=" + path + ",guid=ffffffffffffffffffffffffffffffff",
         {},
         "nadrix: the session bus is not the server that its address names: its guid differs"},
        {"unix:runtime=yes",
         {"XDG_RUNTIME_DIR="},
         "nadrix: cannot reach the session bus: unix:runtime=yes needs XDG_RUNTIME_DIR"},
        {"tcp:host=localhost,port=1",
         {},
         "nadrix: cannot reach the session bus: nadrix reaches it only through a local socket (unix:path=, "
         "unix:abstract= or unix:runtime=yes), not over tcp"},
        {"unix:path=" + longPath.toStdString(),
         {},
         "nadrix: cannot reach the session bus: its socket path is longer than 107 bytes: " + longPath},
        {"garbage", {}, "nadrix: cannot reach the session bus: DBUS_SESSION_BUS_ADDRESS is no bus address: garbage"},
        {"unix:path=/tmp/%zz",
         {},
         "nadrix: cannot reach the session bus: DBUS_SESSION_BUS_ADDRESS has a broken %-escape: path=/tmp/%zz"},
        // The socket before the zero byte is there, and must not be reached in its stead.
        {"unix:path=" + path + "%00.other",
         {},
         "nadrix: cannot reach the session bus: DBUS_SESSION_BUS_ADDRESS has a zero byte in its path: path=" +
             QString::fromStdString(path) + "%00.other"},
        {"unix:path=/nonexistent/bus",
         {},
         "nadrix: cannot reach the session bus at /nonexistent/bus: No such file or directory"},
    };
    for (const auto &[address, environment, error] : cases) {
        const Outcome outcome = nadrixOn(address, {"--focus-hints"}, environment);
        EXPECT_EQ(outcome.error, error) << address;
        // The address in the message tells which case failed, as they all run in one test.
        EXPECT_EQ(outcome.exitCode, error.isEmpty() ? 0 : 1) << address;
    }

    for (const auto &[login, error] :
         {std::pair{FakeBus::Login::garbage,
                    "nadrix: the session bus answered the login with something that is not the bus protocol"},
          std::pair{FakeBus::Login::rejected, "nadrix: the session bus refused this user"}}) {
        // The login comes before any request, so these buses need no behaviour for Nadrix itself.
        const FakeBus refusing({.login = login});
        EXPECT_EQ(nadrixOn(refusing.address()).error, error);
    }
}
