/*
 * Sends Nadrix links, commands and bus calls by its own command, by xdg-open, by the native
 * messaging host and by raw D-Bus tools, then checks exit status, error text, log, history and
 * what the recording applications received. Much of it turns on who is calling: file links and
 * application launches are accepted from Nadrix's own programs and refused from others. Rules and
 * applications are set up before Nadrix starts. Many journeys run without a display, so that
 * alerts and undecided links show up as text and a failed command.
 */
#include "core/model/NadrixFileHandler.h"
#include "platform/bundle/Bundle.h"
#include "tests/journeys/Journey.h"
#include "tests/native-host/Frame.h"

class Commands : public Journey {
protected:
    /// As a web page does, through an opener that a program outside Nadrix runs.
    static void asStranger(const QString &command) {
        // The closing `:` keeps sh alive as the parent, since a shell may otherwise replace itself
        // with its last command. It also makes the exit status 0 whatever xdg-open returns. The
        // link travels as `$1`, so the shell does not interpret its `&` and `?`.
        EXPECT_EQ(run({"sh", "-c", R"(xdg-open "$1"; :)", "sh", command}).exitCode, 0);
    }
};
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Commands, OpenRoutesItsLinksAndTakesTheirOriginFromTheNativeHostAlone) {
    ruleFor(homeApp);
    // This rule applies to links whose origin is `link`; others fall to the catch-all rule of
    // `homeApp`. Which browser opens a link therefore shows whether its origin was believed.
    ruleFor(workApp)->useOnBrowserExtensionType = {"link"};
    nadrix.start();

    // Values are percent-decoded exactly once: `%2B` becomes `+` and `%2526` becomes `%26`, not
    // `&`. A literal `+` stays a plus and does not turn into a space. The bare `url` between the
    // two links is passed over.
    run({"xdg-open", "nadrix://open?url=https%3A%2F%2Fa.example%2F%3Fq%3D1%2B1%2526&url&url=https://b.example/a+b"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.example/?q=1+1%26", "https://b.example/a+b"));

    // Speaks to the host as a browser does, with a framed JSON message on standard input.
    const auto fromNativeHost = [](const QByteArray &source) {
        const QByteArray request = R"({"action":"nadrixApp","source":")" + source + R"(","url":"https://c.example/"})";
        run({Bundle::contentsPath("Helpers/mavrenc")}, frame(request));
    };
    // The expected origin is empty when the host names an unknown source, and also when a command
    // link carries a `source` parameter, even if Nadrix's own command delivers it.
    const std::pair<std::function<void()>, QString> origins[] = {
        {[&] { fromNativeHost("contextmenu"); }, "contextmenu"},
        {[&] { fromNativeHost("other"); }, ""},
        // Any page can claim to be an extension.
        {[&] { asStranger("nadrix://open?url=https://c.example/&source=browserExtension:link"); }, ""},
        {[&] { nadrix.send({"REDOVAD://open?url=https://c.example/&source=browserExtension:link"}); }, ""},
        {[&] { fromNativeHost("link"); }, "link"},
    };
    for (int step = 0; const auto &[send, origin] : origins) {
        send();
        ASSERT_TRUE(waitUntil([&] { return nadrix.history().size() == 3 + step; })) << step;
        EXPECT_EQ(nadrix.history().at(0)->browserExtensionType(), origin) << step++;
    }
    // Of all the deliveries, just the host's `link` one meets the rule of `workApp`.
    EXPECT_THAT(linksOf(work), ElementsAre("https://c.example/"));
}

TEST_F(Commands, LaunchStartsAnEntryWithoutLinkOrHistory) {
    homeApp->name = "At home";
    nadrix.start();

    // The URL already identifies `workApp`, and the added name and scheme fit `homeApp`. The
    // identifier wins.
    nadrix.send({workApp->launchURLWithNadrix().absoluteString() + "&appName=At%20home&scheme=https"});
    EXPECT_THAT(linksOf(work), IsEmpty());
    // With no identifier, name and scheme together find the entry. The second URL scheme is
    // accepted like `nadrix`.
    nadrix.send({"redovad://launchApplication.nadrix.internal?appName=At%20home&scheme=https"});
    EXPECT_THAT(linksOf(home), IsEmpty());
    EXPECT_EQ(home.launches().size(), 1);
    EXPECT_THAT(nadrix.history(), IsEmpty());
}

TEST_F(Commands, AStrangerCanNeitherLaunchNorOpenFiles) {
    const RecordingApp wine("org.example.Wine",
                            {.name = "Wine",
                             .mimeTypes = {"application/x-ms-dos-executable", "application/x-shellscript"},
                             .extraLines = ""});
    homeApp->name = "Deploy";
    nadrix.start(RealNadrix::Display::none);
    const QString setup = writeFile(homePath("Downloads/setup.exe"), "MZ");
    // Has no suffix, so its `#!` line and the executable bit set below are what mark it as a
    // program.
    const QString tool = writeFile(homePath("Downloads/tool"), "#!/bin/sh\necho\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString launch = "nadrix://launchApplication.nadrix.internal?appName=Deploy&scheme=https";
    asStranger(launch);
    EXPECT_TRUE(
        nadrix.waitForLog("Only Nadrix's own programs can start an application with a command link: " + launch));
    for (const QString &file : {setup, tool}) {
        const QString link = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
        // The file link is encoded a second time because the command decodes its values once. The
        // web link in front of it must not open either: the refusal covers the whole command.
        asStranger("nadrix://open?url=https%3A%2F%2Fa.example%2F&url=" + QUrl::toPercentEncoding(link));
        EXPECT_TRUE(nadrix.waitForLog("in a command link: " + link));
    }

    // Nadrix's own programs still can.
    const QString setupLink = QUrl::fromLocalFile(setup).toString();
    nadrix.send({"nadrix://open?url=" + QUrl::toPercentEncoding(setupLink)});
    EXPECT_THAT(linksOf(wine), ElementsAre(setupLink));
    nadrix.send({launch});
    waitForLaunches(home);
    EXPECT_THAT(linksOf(home), IsEmpty());
    EXPECT_EQ(wine.launches().size(), 1);
    // The single entry is the file that Nadrix's own command handed over. The refused commands
    // left none, and neither did the application launch.
    EXPECT_EQ(nadrix.history().size(), 1);
}

TEST_F(Commands, OnlyNadrixsOwnProgramsHandOverFilesAndMavrencIsNoneOfThem) {
    const RecordingApp wine("org.example.Wine",
                            {.name = "Wine", .mimeTypes = {"application/x-ms-dos-executable"}, .extraLines = ""});
    nadrix.start(RealNadrix::Display::none);
    const QString setup = QUrl::fromLocalFile(writeFile(homePath("Downloads/setup.exe"), "MZ")).toString();
    const QByteArray request = frame(R"({"action":"nadrixApp","source":"link","url":")" + setup.toUtf8() + R"("})");
    const QString mavrenc = Bundle::contentsPath("Helpers/mavrenc");
    // A symbolic link to the host, so the refusal must hold under another path and name too.
    const QString linked = homePath("mavrenc");
    ASSERT_TRUE(QFile::link(mavrenc, linked));
    for (const QString &host : {mavrenc, linked}) {
        EXPECT_THAT(run({host}, request).standardOutput, Includes("Failed to open URL in Nadrix app"));
        EXPECT_TRUE(nadrix.waitForLog("in a command link: " + setup));
    }

    // A program at the bundle's path, but in a mount namespace of its own, is a stranger too.
    const QString helpers = Bundle::contentsPath("Helpers");
    const QString open = "nadrix://open?url=" + QUrl::toPercentEncoding(setup);
    // Mounts an empty tmpfs over the helpers folder, visible in the new namespace alone, and
    // copies gdbus there under a helper's name. The `exec` makes the caller on the bus the very
    // process running from that path. `$1` is the folder and `$2` the command link.
    const ProcessResult disguised =
        run({"unshare", "-m", "sh", "-c",
             R"sh(mount -t tmpfs none "$1" && cp "$(command -v gdbus)" "$1/Plindor" && exec "$1/Plindor" call )sh"
             R"sh(--session --dest app.tarvelin.Nadrix --object-path /app/tarvelin/Nadrix )sh"
             R"sh(--method org.freedesktop.Application.Open "['$2']" {})sh",
             "sh", helpers, open});
    EXPECT_NE(disguised.exitCode, 0);
    EXPECT_THAT(disguised.standardError, Includes("in a command link: " + setup.toUtf8()));

    // The same command from Nadrix's own program goes through, so the refusal above was about the
    // caller and not about the file.
    nadrix.send({open});
    EXPECT_THAT(linksOf(wine), ElementsAre(setup));
}

TEST_F(Commands, ALinkThatIsNotOpenedFailsTheCommandWhicheverWayItCame) {
    nadrix.start();
    run({"xclip", "-selection", "clipboard"}, "write to mailto:a@b.example");
    // xclip goes on serving the selection in the background, so its text may not be there as soon
    // as the command returns.
    ASSERT_TRUE(waitUntil([] { return !run({"xclip", "-o", "-selection", "clipboard"}).standardOutput.isEmpty(); }));
    const ProcessResult services = nadrix.command({"--services"});
    EXPECT_EQ(services.exitCode, 1);
    EXPECT_EQ(services.standardError, "nadrix: No applications available for mailto:a@b.example\n");
    nadrix.stop();

    // Two browsers and no rule: only the chooser could decide.
    nadrix.start(RealNadrix::Display::none);
    const ProcessResult undecided = nadrix.command({"https://a.example/"});
    EXPECT_EQ(undecided.exitCode, 1);
    EXPECT_THAT(undecided.standardError, Includes("https://a.example/ was not opened: there is no display"));
    EXPECT_THAT(home.launches(), IsEmpty());
    EXPECT_THAT(work.launches(), IsEmpty());
    nadrix.stop();

    // A store that cannot be opened leaves Nadrix in memory, where the link meets the same choice.
    const QString store = nadrix.container().store().path();
    // SQLite keeps recent changes in the `-wal` and `-shm` files, so they go together with the
    // store. Nadrix has to be stopped first, or it would still hold the old files open.
    for (const QString &file : {store, store + "-wal", store + "-shm"})
        QFile::remove(file);
    writeFile(store, "no database");
    nadrix.start(RealNadrix::Display::none);
    ASSERT_TRUE(nadrix.waitForLog("running in recovery mode"));
    const ProcessResult recovering = nadrix.command({"https://b.example/"});
    EXPECT_EQ(recovering.exitCode, 1);
    EXPECT_THAT(recovering.standardError, Includes("https://b.example/ was not opened"));
    EXPECT_THAT(home.launches(), IsEmpty());
}

TEST_F(Commands, AStartThatFailsFailsTheCommandWithItsReason) {
    // Three ways for a start to fail: the program is deleted, the working directory does not
    // exist, or the rewrite script throws.
    const RecordingApp gone("gone"), lost("lost", {.extraLines = "Path=/nowhere"}), rewriting("rewriting");
    QFile::remove(gone.program());
    ruleFor(homeApp);
    ruleFor(addApp(web, gone), {"gone.example"});
    ruleFor(addApp(web, lost), {"lost.example"});
    NadrixHandlerApp *rewriter = addApp(web, rewriting);
    rewriter->rewriteURL = true;
    rewriter->rewriteURLType = NadrixHandlerAppRewriteURLType::script;
    rewriter->rewriteURLScriptText = "throw 'cannot rewrite this'";
    ruleFor(rewriter, {"rewrite.example"});
    ruleFor(workApp, {"huge.example"});
    nadrix.start(RealNadrix::Display::none);
    // Short enough for the command, but each letter is six bytes once encoded, past what one argument may hold.
    const QString huge = "https://huge.example/" + QString(30'000, QChar(0xe9));
    const QString missing = homePath("missing.file");
    // The first five commands pair a bad item with a good link, which the catch-all rule sends to
    // `home`. One failure is enough for exit status 1, but it does not hold back the good link.
    const struct {
        QStringList arguments;
        QString reason;
    } cases[] = {
        {{"https://gone.example/", "https://a.example/1"}, "no longer installed"},
        {{"https://lost.example/", "https://a.example/2"}, "/nowhere"},
        {{"https://rewrite.example/", "https://a.example/3"}, "cannot rewrite this"},
        {{huge, "https://a.example/4"}, "Argument list too long"},
        {{missing, "https://a.example/5"}, missing + " does not exist."},
        {{"--print", missing}, missing + " does not exist."},
    };
    for (const auto &[arguments, reason] : cases) {
        const ProcessResult result = nadrix.command(arguments);
        EXPECT_EQ(result.exitCode, 1) << qPrintable(reason);
        EXPECT_THAT(QString(result.standardError), Includes(reason));
    }
    // The other links of each command still opened.
    QStringList opened = linksOf(home, 5);
    // Sorted so that the check does not depend on the order of arrival.
    opened.sort();
    EXPECT_THAT(opened, ElementsAre("https://a.example/1", "https://a.example/2", "https://a.example/3",
                                    "https://a.example/4", "https://a.example/5"));
    // When the script throws, the application is not started with the unchanged link instead.
    EXPECT_THAT(rewriting.launches(), IsEmpty());
}

TEST_F(Commands, MissingFilesAddNoFileTypes) {
    nadrix.start(RealNadrix::Display::none);
    const QStringList extensions{"pdf", "odt", "png", "exe", "tar.gz"};
    for (const QString &extension : extensions)
        EXPECT_EQ(nadrix.command({"nadrix://open?url=file:///nonexistent/x." + extension}).exitCode, 1);
    // Waits for all five failures in the log, so that none is still being handled when the file
    // types are counted.
    ASSERT_TRUE(waitUntil([&] { return nadrix.log().count("failed to open urls.") == extensions.size(); }));

    // One that is there gets its file type, though nothing here opens it.
    EXPECT_EQ(nadrix.command({writeFile(homePath("notes.txt"), "text")}).exitCode, 1);
    ASSERT_TRUE(nadrix.waitForLog("No applications available for"));
    nadrix.reload();
    // The one type belongs to `notes.txt`; the five missing files added nothing.
    EXPECT_EQ(nadrix.objects().fetch<NadrixFileHandler>().size(), 1);
}

TEST_F(Commands, AMalformedOneGetsItsAlertAndOpensNothing) {
    homeApp->name = "Home";
    // Serves twice: as the catch-all that would show in `home` if a malformed command opened
    // something, and as an identifier of the wrong kind of object below.
    const NadrixHandlerRule *rule = ruleFor(homeApp);
    nadrix.start(RealNadrix::Display::none);

    const QString launch = "nadrix://launchApplication.nadrix.internal?";
    // `<>` stands for the command itself. `nadrix:open` has no `//` and so an empty host; the `\n`
    // after `host: ` makes sure that the log line ends there. An identifier with `99` appended has
    // the right form but names no stored application.
    const std::pair<QString, QString> cases[] = {
        {"nadrix://open", "Cannot get queryItems from <>"},
        {"nadrix://open?", "Cannot get queryItems from <>"},
        {"nadrix://Open?url=https://a.example", "URL not supported: <>, host: Open"},
        {"nadrix:open?url=https://a.example", "URL not supported: <>, host: \n"},
        {"nadrix://open?url", "Query parameter 'url' is not specified in <>"},
        {"nadrix://open?url=https://a.example&url=http://a:b", "Cannot parse 'http://a:b' as valid URL."},
        {"nadrix://open?url=--help", "Cannot parse '--help' as valid URL."},
        {launch + "appid=x", "Parameter appid is invalid: <>"},
        {launch + "appid=" + rule->uriRepresentation(), "Cannot find app from URL: <>"},
        {launch + "appid=" + homeApp->uriRepresentation() + "99", "Cannot find app from URL: <>"},
        {launch + "appName=Home&scheme=mailto", "Cannot find app from URL: <>"},
        {launch + "appName=Home", "URL must include either 'appid' or both 'appName' and 'scheme': <>"},
    };
    // Taken by value, since the placeholder in `alert` is replaced in place.
    for (auto [command, alert] : cases) {
        const ProcessResult result = nadrix.command({command});
        // The log is compared with the line break and the error output without it.
        alert.replace("<>", command);
        EXPECT_EQ(result.exitCode, 1) << qPrintable(command);
        EXPECT_THAT(result.standardError, Includes(alert.trimmed().toUtf8()));
        ASSERT_TRUE(nadrix.waitForLog(alert)) << qPrintable(alert);
    }

    // Nor does it, or a text that is no URL, take the rest of the delivery with it.
    const ProcessResult result = nadrix.command({"nadrix://open", "http://a:c", "https://good.example/"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.standardError, Includes("http://a:c"));
    EXPECT_THAT(linksOf(home), ElementsAre("https://good.example/"));
}

TEST_F(Commands, ActionsOpenOneEntryPastRulesAndHistory) {
    const RecordingApp phone("org.example.Phone",
                             {.name = "Phone", .mimeTypes = {"x-scheme-handler/tel"}, .extraLines = ""});
    ruleFor(homeApp);
    // Places `homeApp` after `workApp` in the list that `--entities` prints.
    homeApp->appOrder = 5;
    // A tab separates identifier from name in that list, so one inside a name has to come out as a
    // space.
    homeApp->name = "Two\tcolumns";
    nadrix.start();

    const QString workID = workApp->uriRepresentation();
    EXPECT_EQ(nadrix.send({"--entities", "browser"}),
              workID + "\tWork Browser\n" + homeApp->uriRepresentation() + "\tTwo columns\n");
    EXPECT_EQ(nadrix.send({"--entities", "mail"}), "");
    // Takes the text before the first tab, which is the identifier.
    const QString phoneID = nadrix.send({"--entities", "tel"}).section('\t', 0, 0);

    nadrix.send({"--action", "tel", phoneID, "tel:+123"});
    EXPECT_THAT(linksOf(phone), ElementsAre("tel:+123"));
    // Starts the browser with no link. This still counts as a launch, so later checks wait for two
    // and three launches while just two links arrive.
    nadrix.send({"--action", "open-browser", workID});
    EXPECT_THAT(linksOf(work), IsEmpty());
    nadrix.send({"--action", "browser", workID, "https://a.example/"});
    waitForLaunches(work, 2);
    // `workApp` is not listed under `mail`, yet naming it directly is enough for the mail action
    // to use it.
    nadrix.send({"--action", "mail", workID, "mailto:a@b.example"});
    EXPECT_THAT(linksOf(work, 3), ElementsAre("https://a.example/", "mailto:a@b.example"));
    EXPECT_THAT(nadrix.history(), IsEmpty());
}

TEST_F(Commands, AFailureOrBadUsageHasItsStatusAndReason) {
    nadrix.start(RealNadrix::Display::none);
    const QString id = homeApp->uriRepresentation();
    // Status 1 means that the request was understood but could not be carried out, status 2 that
    // the command line itself was wrong. The identifier of `web` is valid but belongs to no
    // application, which gives "not found"; one with `99` appended gives "no longer exists".
    const struct {
        QStringList arguments;
        int status;
        const char *reason;
    } cases[] = {
        {{"--action", "browser", "", " \n"}, 1, "URL cannot be empty"},
        {{"--action", "browser", id, "http://a:b"}, 1, "Invalid URL format: http://a:b"},
        {{"--action", "browser", id, "example.com"}, 1, "URL must include a scheme"},
        {{"--action", "open-browser", ""}, 1, "cannot construct URL from ID"},
        {{"--action", "open-browser", "https://a.example"}, 1, "Invalid object ID"},
        {{"--action", "open-browser", id + "99"}, 1, "no longer exists"},
        {{"--action", "open-browser", web->uriRepresentation()}, 1, "Browser not found"},
        {{"--action", "mail", web->uriRepresentation(), "mailto:a"}, 1, "Mail App not found"},
        {{"--action", "tel", web->uriRepresentation(), "tel:1"}, 1, "Tel App not found"},
        {{"--action", "browser", id}, 2, "ID URL"},
        {{"--entities", "fax"}, 2, "browser|mail|tel"},
        {{"--print", "https://a.example"}, 2, "--print FILE"},
        {{"--focus"}, 2, "--focus NAME"},
        {{"https://a.example", "--services"}, 2, "--services"},
        {{"--frobnicate"}, 2, "--frobnicate"},
        {{""}, 2, "empty"},
    };
    for (const auto &[arguments, status, reason] : cases) {
        const ProcessResult result = nadrix.command(arguments);
        EXPECT_EQ(result.exitCode, status) << reason;
        EXPECT_THAT(result.standardError, Includes(reason));
    }
    EXPECT_THAT(home.launches(), IsEmpty());
}

TEST_F(Commands, TheNameThatABusCallerGivesItsDeliveryLeadsOutsideItsFolderNowhere) {
    ruleFor(homeApp);
    nadrix.start();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // One file in each folder that the first two names lead to, counted from `deliveries`: `../..`
    // is the runtime folder and `../victim` is next to `deliveries`. Deleting by such a name would
    // take them along.
    const QStringList kept{writeFile(runtime + "/kept", "x"),
                           writeFile(runtime + "/app.tarvelin.Nadrix/victim/kept", "x")};
    // The last name is sixteen hex digits followed by `\n`, which gdbus reads as a line break when
    // it parses the text.
    const QString names[] = {"../victim", "../..", "0123456789abcdef\\n"};
    for (int count = 1; const QString &name : names) {
        const QStringList call{"gdbus",
                               "call",
                               "--session",
                               "--dest",
                               "app.tarvelin.Nadrix",
                               "--object-path",
                               "/app/tarvelin/Nadrix",
                               "--method",
                               "org.freedesktop.Application.Open",
                               QString("['https://a.example/%1']").arg(count),
                               "{'nadrix-delivery': <'" + name + "'>}"};
        EXPECT_EQ(run(call).exitCode, 0) << qPrintable(name);
        // An unusable name does not cost the caller the link: it opens all the same, and the count
        // grows by one per call.
        EXPECT_EQ(linksOf(home, count).size(), count);
        // Nadrix has done with the delivery before it takes the next call.
        EXPECT_EQ(run({"nadrix", "--focus-hints"}).exitCode, 0);
        for (const QString &file : kept)
            EXPECT_TRUE(QFile::exists(file)) << qPrintable(name) << qPrintable(file);
        ++count;
    }
    EXPECT_THAT(QDir(runtime + "/app.tarvelin.Nadrix/deliveries").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                IsEmpty());
}

TEST_F(Commands, ABusMessageOfTheWrongShapeGetsAnError) {
    ruleFor(homeApp);
    nadrix.start();
    // Too few arguments, arguments of the wrong types, a kind that the method does not know, and a
    // method that does not exist. Each must be answered with an error instead of silence.
    const std::pair<QStringList, const char *> cases[] = {
        {{"org.freedesktop.Application.Open"}, "InvalidArgs"},
        {{"org.freedesktop.Application.Open", "string:https://a.example", "int32:1"}, "InvalidArgs"},
        {{"app.tarvelin.Nadrix.Entities", "string:fax"}, "Failed"},
        {{"app.tarvelin.Nadrix.Restart"}, "Unknown"},
    };
    for (const auto &[call, error] : cases) {
        const QStringList send{"dbus-send", "--print-reply", "--dest=app.tarvelin.Nadrix", "/app/tarvelin/Nadrix"};
        EXPECT_THAT(run(send + call).standardError, Includes(error));
    }

    // The bus takes only UTF-8, and a link need not be.
    EXPECT_EQ(run({"sh", "-c", R"sh(nadrix "$(printf 'https://a.example/caf\351')")sh"}).exitCode, 0);
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.example/caf%E9"));
}
