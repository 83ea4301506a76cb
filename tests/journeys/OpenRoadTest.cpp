/*
 * Journeys of a link from the place where it is opened to the application that gets it. A typical
 * test stores rules for a home and a work application, starts Nadrix, hands links in by command,
 * desktop tool, bus call or selected text, and reads back what the recording applications and the
 * history have. Which application was started shows which rule matched, and its arguments show how
 * the link was written on arrival. Rules are set before the start. The waits are needed because
 * launches and history rows come from another process and may lag behind the command.
 */
#include "tests/journeys/Journey.h"

#include "core/model/NadrixURLShortener.h"
#include "platform/client/NadrixClient.h"
#include "tests/support/LoopbackServer.h"

using OpenRoad = Journey;
using testing::ElementsAre;

TEST_F(OpenRoad, AClickFollowsTheRulesAndArrivesUnchanged) {
    ruleFor(homeApp);
    // The rule above has no pattern and takes what no other rule claims, so work.example goes to
    // work and other.example to home.
    ruleFor(workApp, {"work.example"})->name = "Work";
    nadrix.start();

    // Careless handling would show: a shell would run $(id), and decoding and encoding again would
    // turn %7e into ~ or %2f into %2F.
    const QString link = "https://work.example/%7euser/a%2fb?q=$(id)&r='x'+y#Top";
    ASSERT_EQ(run({"xdg-open", link}).exitCode, 0);
    EXPECT_THAT(linksOf(work), ElementsAre(link));
    const HistoryItemPtr item = nadrix.history().at(0);
    EXPECT_THAT((QStringList{item->urlRepresentation(), item->ruleName(), item->targetAppName(), item->launchKind()}),
                ElementsAre(link, "Work", "Work Browser", "auto"));

    run({"env", "XDG_ACTIVATION_TOKEN=token", "nadrix", "http://other.example/"});
    EXPECT_THAT(linksOf(home), ElementsAre("http://other.example/"));
    // The activation token has to travel on to the application, whereas the choice of Qt platform
    // made for Nadrix must not leak into it.
    EXPECT_EQ(home.launches()[0].environment.value("XDG_ACTIVATION_TOKEN"), "token");
    EXPECT_FALSE(home.launches()[0].environment.contains("QT_QPA_PLATFORM"));
}

TEST_F(OpenRoad, OneLinkWithoutAHandlerCostsTheOthersNothing) {
    ruleFor(homeApp);
    nadrix.start(RealNadrix::Display::none);

    // The middle link has no handler. The command names it and exits with 1, but the links on both
    // sides of it still open.
    const ProcessResult result = nadrix.command({"https://a.test/1", "unknownscheme:x", "https://a.test/3"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "nadrix: could not find handler for unknownscheme:x\n");
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.test/1", "https://a.test/3"));
    EXPECT_TRUE(nadrix.waitForLog("could not find handler for unknownscheme:x"));
    // A row for a link that nothing was launched for has no launch kind, while the two web links
    // count as "auto".
    for (const HistoryItemPtr &item : nadrix.history())
        EXPECT_EQ(item->launchKind(), item->urlRepresentation().startsWith("https:") ? "auto" : "")
            << qPrintable(item->urlRepresentation());
}

TEST_F(OpenRoad, ASchemeStoredInCapitalsIsThatScheme) {
    addApp(addSchemeHandler(nadrix.objects(), "SSH"), work);
    // Two handlers for one scheme in different spellings, with one application each. The list
    // below expects them as a single "vnc" with both applications.
    addApp(addSchemeHandler(nadrix.objects(), "Vnc"), home);
    addApp(addSchemeHandler(nadrix.objects(), "vnc"), work);
    nadrix.start(RealNadrix::Display::none);
    nadrix.send({"ssh://h.test/"});
    EXPECT_THAT(linksOf(work), ElementsAre("ssh://h.test/"));

    // Reads back what Nadrix has stored, so the merged handlers are checked as saved and not just
    // as used.
    nadrix.reload();
    QStringList schemes;
    for (const NadrixSchemeHandler *handler : nadrix.objects().fetch<NadrixSchemeHandler>())
        schemes.append(handler->scheme() + ':' + QString::number(handler->apps().size()));
    schemes.sort();
    EXPECT_EQ(schemes, QStringList({"https:2", "ssh:1", "vnc:2"}));
}

TEST_F(OpenRoad, ScriptsSeeWhichApplicationsRunHoweverTheyAskForThem) {
    // The name is put together while the script runs, so a search of its text for "getApps" would
    // not tell that it asks for the running applications.
    web->script = "ctx['get' + 'Apps']().forEach(app => app.visible = app.running)";
    ruleFor(homeApp);
    nadrix.start(RealNadrix::Display::none);
    // Neither application runs yet, so the script hides both, and the rule's home application gets
    // the link all the same.
    nadrix.send({"https://a.test/none"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.test/none"));

    // Work stays alive for 600 seconds after its start, and the wait below makes sure that it has
    // started. The next link then finds work as the one visible application and goes there,
    // although the rule names home.
    work.thenRun("sleep 600");
    startDetached({.arguments = {work.program().toUtf8()}});
    waitForLaunches(work);
    nadrix.send({"https://a.test/work"});
    EXPECT_THAT(waitForLaunches(work, 2).last().arguments, ElementsAre("https://a.test/work"));
    EXPECT_EQ(home.launches().size(), 1);
}

TEST_F(OpenRoad, ShortenerDomainsStoredInAnotherFormStillMatch) {
    LoopbackServer server;
    server.answer("/short", "301 Moved\r\nLocation: " + server.url("/long").absoluteString().toUtf8());
    server.answer("/long", "200 OK");
    // The blanks, the capitals and the final dot must not matter: the link sent below has the
    // plain host "localhost".
    nadrix.objects().insert<NadrixURLShortener>()->domain = " LocalHost. ";
    ruleFor(homeApp);
    // The pattern fits the target of the redirect and not the short link, so an arrival at work
    // shows that the redirect was followed.
    ruleFor(workApp, {"127.0.0.1:*/long"});
    nadrix.settings().redirectsTimeout = 60;
    // Written out before the start, because Nadrix reads the settings in another process.
    UserDefaults::standard().synchronize();
    nadrix.start();

    // The server's address does not fit the stored domain, so the host is swapped for localhost,
    // which leads to the same server.
    nadrix.send({QString(server.url("/short").absoluteString()).replace("127.0.0.1", "localhost")});
    EXPECT_THAT(linksOf(work), ElementsAre(server.url("/long").absoluteString()));
}

TEST_F(OpenRoad, ASourceRuleSeesTheApplicationBehindEveryOpener) {
    const RecordingApp chat("org.example.Chat", {.mimeTypes = {}, .extraLines = ""});
    ruleFor(homeApp);
    ruleFor(workApp)->useOnSourceApps = {chat.desktopFile()};
    nadrix.start();

    const QString call =
        "gdbus call -e -d app.tarvelin.Nadrix -o /app/tarvelin/Nadrix -m org.freedesktop.Application.Open";
    // Four ways to hand over a link, all run by chat. The last one calls Open on the bus through
    // gdbus, with the list of links and an empty dictionary.
    const QStringList commands{"nadrix https://a.example/0", "xdg-open https://a.example/1",
                               "gio open https://a.example/2", call + " \"['https://a.example/3']\" {}"};
    for (int index = 0; index < commands.size(); ++index) {
        // The sleep keeps chat alive while Nadrix looks for the application behind the sender.
        chat.thenRun(commands[index] + "; sleep 600");
        startDetached({.arguments = {chat.program().toUtf8()}});
        // Home counts too, so a link that goes the wrong way ends this wait at once and fails in
        // the next line instead of running into the timeout.
        ASSERT_TRUE(waitUntil([&] { return work.launches().size() + home.launches().size() > index; }));
        ASSERT_TRUE(home.launches().isEmpty()) << qPrintable(commands[index]);
        // Nothing here waits for the command, and the link starts before its history is written.
        ASSERT_TRUE(waitUntil([&] { return nadrix.history().size() > index; }));
        EXPECT_EQ(nadrix.history().at(0)->sourceApp(), chat.desktopFile());
    }

    // This one is sent by the test itself, without chat behind it, so the source rule does not
    // fit.
    nadrix.send({"https://a.example/from-elsewhere"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.example/from-elsewhere"));
}

TEST_F(OpenRoad, TheFrontmostApplicationStandsInForASenderThatCannotBeTraced) {
    // The entry's Exec is the running test program, which lets the window opened below be
    // recognised as this application.
    const QString entry = writeFile(homePath(".local/share/applications/front.desktop"),
                                    "[Desktop Entry]\nType=Application\nName=Front\nExec=" +
                                        QCoreApplication::applicationFilePath().toUtf8());
    ruleFor(homeApp);
    nadrix.start();
    QWidget window;
    window.setWindowTitle("Front");
    window.show();
    // The link must not be sent before the window is the active one, or another or none would be
    // taken as the frontmost.
    ASSERT_TRUE(waitUntil([] { return xdotool({"getactivewindow", "getwindowname"}) == "Front"; }));

    // In the subshell $$ is still the ID of the outer shell, so the loop lasts until that shell
    // has gone. nadrix then runs as an orphan, with no parent left that leads to a source. The
    // redirection keeps it from holding the output of run() open.
    run({"sh", "-c", "(while kill -0 $$; do sleep 0.01; done; exec nadrix https://a.example/) >/dev/null 2>&1 &"});
    waitForLaunches(home);
    EXPECT_THAT(nadrix.log(), Includes("source app assumed to be the frontmost app " + entry));

    // A copy of dash under the portal's name makes the command look as if the desktop portal had
    // sent it. The closing "true" keeps the shell from replacing itself with nadrix, so it remains
    // the parent.
    const QString portal = homePath("xdg-desktop-portal");
    ASSERT_TRUE(QFile::copy("/bin/dash", portal));
    run({portal, "-c", "nadrix https://a.example/sandboxed; true"});
    waitForLaunches(home, 2);
    EXPECT_THAT(nadrix.log(), Includes("source app assumed to be the frontmost app " + entry + " - sender pid 0 "));
}

TEST_F(OpenRoad, HeldKeysAreReadAtDelivery) {
    ruleFor(homeApp);
    ruleFor(workApp)->useOnKeyModifierOption = true;
    nadrix.start();

    for (const QString key : {"shift", "ctrl", "super", "alt"}) {
        // The key is held during the whole send, so the newest row must show this key and no
        // other. Of the four, alt alone fits the rule for work, which leaves three links for home.
        xdotool({"keydown", key});
        nadrix.send({"https://a.example/" + key});
        xdotool({"keyup", key});
        const HistoryItemPtr item = nadrix.history().at(0);
        EXPECT_THAT((std::array{item->shiftPressed(), item->controlPressed(), item->commandPressed(),
                                item->optionPressed(), item->functionPressed()}),
                    ElementsAre(key == "shift", key == "ctrl", key == "super", key == "alt", false));
    }
    EXPECT_THAT(linksOf(work), ElementsAre("https://a.example/alt"));
    EXPECT_EQ(linksOf(home, 3).size(), 3);
}

TEST_F(OpenRoad, TheFocusHintSteersRulesAndOutlastsARestart) {
    auto *office = nadrix.objects().insert<NadrixFocusHint>();
    office->name = "Office";
    nadrix.objects().insert<NadrixFocusHint>()->name = "Evening";
    ruleFor(homeApp);
    ruleFor(workApp)->focusHint = office;
    nadrix.start();

    // Listed by name, although Office was stored first.
    EXPECT_EQ(nadrix.send({"--focus-hints"}), "Evening\nOffice\n");
    EXPECT_EQ(nadrix.send({"--focus", "Office"}), "Nadrix uses focus hint \"Office\".\n");
    // The choice made by command has to survive the stop: the first link after the new start still
    // goes to work, and it takes another command to end that.
    nadrix.stop();
    nadrix.start();
    nadrix.send({"https://a.example/1"});
    EXPECT_EQ(nadrix.send({"--focus", ""}), "Nadrix uses no focus hint now.\n");
    nadrix.send({"https://a.example/2"});

    EXPECT_THAT(linksOf(work), ElementsAre("https://a.example/1"));
    EXPECT_THAT(linksOf(home), ElementsAre("https://a.example/2"));
    // The hint's name must stay out of the log, although a command carried it and a rule uses it.
    EXPECT_THAT(nadrix.log(), testing::Not(Includes("Office")));
}

TEST_F(OpenRoad, HandoffServicesAndCompanionsMarkTheirOrigin) {
    ruleFor(homeApp);
    ruleFor(workApp)->useOnHandoff = true;
    nadrix.start();

    nadrix.send({"--services"});
    // A local file is refused as a handoff, with exit code 1 and no row in the history.
    EXPECT_EQ(nadrix.command({"--handoff", "file:///etc/passwd"}).exitCode, 1);
    EXPECT_TRUE(nadrix.history().isEmpty());

    nadrix.send({"--handoff", "https://phone.example/"});
    EXPECT_THAT(linksOf(work), ElementsAre("https://phone.example/"));

    // The clipboard has to come first. A link in the primary selection wins over it, so in the
    // other order the second turn would find the primary link again.
    for (const QString selection : {"clipboard", "primary"}) {
        const QString link = "https://" + selection + ".example/";
        run({"xclip", "-selection", selection}, "see " + link.toUtf8());
        // xclip serves the selection from the background, so the text may not be there yet when
        // run() returns.
        ASSERT_TRUE(waitUntil([&] { return !run({"xclip", "-o", "-selection", selection}).standardOutput.isEmpty(); }));
        nadrix.send({"--services"});
        EXPECT_EQ(nadrix.history().at(0)->urlRepresentation(), link);
        EXPECT_TRUE(nadrix.history().at(0)->isShareMenu());
    }

    // Only the native host speaks for an extension.
    await(openWithNadrix({url("nadrix://open?url=https://tab.example/&source=browserExtension:toolbar")}));
    EXPECT_EQ(nadrix.history().at(0)->browserExtensionType(), "");
    // The clipboard's link, the primary selection's and the one that claims an extension make
    // three. A fourth would mean that the clipboard was opened again in the second turn.
    EXPECT_EQ(linksOf(home, 3).size(), 3);
}

TEST_F(OpenRoad, PathsBecomeFilesWhateverTheirNames) {
    // The extra action puts -p before the file, which tells printing from opening in the recorded
    // arguments.
    const RecordingApp viewer(
        "org.example.Viewer",
        {.mimeTypes = {"text/plain"},
         .arguments = "%F",
         .extraLines = "Actions=print;\n[Desktop Action print]\nName=Print\nExec=@PROGRAM@ -p %f"});
    nadrix.start();
    // The names below are given without a folder, so the command has to run where the files are.
    QDir::setCurrent(QDir::homePath());

    QStringList expected;
    // As a URL the first name would lose its part behind # or have %41 decoded, the second looks
    // like an option and the third like a link with the scheme "notes". The "--" in the command
    // ends the options.
    for (const QString name : {"a b#c?%41ü.txt", "-rf.txt", "notes:today.txt"}) {
        expected.append(writeFile(homePath(name), "text"));
        nadrix.send({"--", name});
        // expected grows by one file in each turn, so the comparison covers the earlier names as
        // well.
        EXPECT_EQ(linksOf(viewer, int(expected.size())), expected);
    }
    // Here the name stands behind a folder, which keeps it from looking like an option. "apps/.."
    // cancels out, leaving ~/-rf.txt as the path that the print action gets.
    nadrix.send({"--print", "apps/../-rf.txt"});
    EXPECT_THAT(waitForLaunches(viewer, 4).last().arguments, ElementsAre("-p", homePath("-rf.txt")));
    EXPECT_TRUE(nadrix.history().at(0)->isForPrinting());
}

TEST_F(OpenRoad, ChromiumFetchesTheExactLink) {
    LoopbackServer server;
    // Chromium does not use the proxy for loopback addresses, so it reaches the test's server
    // directly, while its other requests go to port 9 of this machine and not out to the network.
    const QString chromium =
        writeFile(homePath(".local/share/applications/chromium.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Chromium\nExec=chromium --no-sandbox --no-first-run "
                  "--disable-gpu --disable-dev-shm-usage --password-store=basic --proxy-server=127.0.0.1:9 %U\n");
    NadrixHandlerApp *app = addApp(web, chromium);
    app->bundleIdentifier = "chromium";
    ruleFor(app);
    nadrix.start();

    // The escapes, the semicolon, the $(id) and the empty parameter at the end must all stand
    // unchanged in the request line that the server receives.
    const QByteArray target = "/a%2Fb/c;d?q=$(id)&r=%26+x&empty=";
    run({"xdg-open", server.url(target).absoluteString()});
    const auto wasFetched = [&] { return server.requests.join().contains("GET " + target + " HTTP/1.1"); };
    // A browser's first start can take long on a busy machine.
    EXPECT_TRUE(QTest::qWaitFor(wasFetched, 150'000)) << server.requests.join().toStdString();
}

TEST_F(OpenRoad, HistoryTellsWhatWasSentAndWhatFailed) {
    web->script = R"(ctx.url.searchParams.delete("utm_source");)";
    auto *failing = addApp(web, "/bin/zsh");
    failing->name = "Failing";
    failing->scriptType = "zsh";
    // Exit code and standard error both come back in the launch failure: the 3 in its first line,
    // the printed text in the second.
    failing->script = "print -u2 no route to the printer; exit 3";
    ruleFor(failing, {"fail.example"});
    ruleFor(homeApp, {"home.example"});
    nadrix.start(RealNadrix::Display::none);

    // The outcome is written once the launch has ended.
    const auto newest = [this](const QString &wanted, Attribute<QString> NadrixHistoryItem::*outcome) {
        HistoryItemPtr found;
        EXPECT_TRUE(waitUntil([&] {
            const QList<HistoryItemPtr> items = nadrix.history();
            found = items.isEmpty() || !items[0]->urlRepresentation().contains(wanted) ? nullptr : items[0];
            return found && !((*found).*outcome)().isEmpty();
        })) << qPrintable(wanted);
        return found ? found : std::make_shared<NadrixHistoryItem>();
    };

    nadrix.send({"https://home.example/a?utm_source=mail&id=7"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://home.example/a?id=7"));
    HistoryItemPtr item = newest("home.example", &NadrixHistoryItem::sentUrlRepresentation);
    EXPECT_THAT((QStringList{item->urlRepresentation(), item->sentUrlRepresentation(), item->launchFailure()}),
                ElementsAre("https://home.example/a?utm_source=mail&id=7", "https://home.example/a?id=7", ""));

    nadrix.send({"https://fail.example/"});
    item = newest("fail.example", &NadrixHistoryItem::launchFailure);
    EXPECT_THAT((QStringList{item->targetAppName(), item->launchKind(), item->launchFailure()}),
                ElementsAre("Failing", "auto", "The script failed with exit code 3.\nno route to the printer"));
    // The script ended with an error, so the row must not claim that a link was sent.
    EXPECT_TRUE(item->sentUrlRepresentation().isEmpty());

    // Not a link but a file, and there is none.
    nadrix.command({"example.com"});
    item = newest("example.com", &NadrixHistoryItem::launchFailure);
    EXPECT_THAT(item->launchFailure(), Includes("example.com does not exist."));
    EXPECT_TRUE(item->targetAppName().isEmpty());
}

TEST_F(OpenRoad, ALinkArrivesAsABrowserReadsItThroughEveryDoor) {
    ruleFor(homeApp, {"evil.example"});
    ruleFor(workApp, {"work.example"});
    nadrix.start();

    // Eight backslashes here are four in the string, two after the shell has read its double
    // quotes and one after gdbus has parsed the text, which is the single one that the link should
    // have.
    const QString call = "gdbus call -e -d app.tarvelin.Nadrix -o /app/tarvelin/Nadrix -m "
                         "org.freedesktop.Application.Open \"['https://work.example\\\\\\\\@evil.example/bus']\" {}";
    const std::pair<QStringList, QString> cases[] = {
        {{"nadrix", "https://work.example\\@evil.example/"}, "https://work.example/@evil.example/"},
        {{"xdg-open", "http:\\\\work.example\\a\\b"}, "http://work.example/a/b"},
        {{"nadrix", "--", " https://work.example/a\tb?c=\td\n"}, "https://work.example/ab?c=d"},
        {{"nadrix", "http://work.exa\tmple/", "https:work.example/one-slash"},
         "http://work.example/ https://work.example/one-slash"},
        {{"sh", "-c", call}, "https://work.example/@evil.example/bus"},
        {{"nadrix", "nadrix://open?url=https%3A%2F%2Fwork.example%5C%40evil.example%2Fcommand%0A"},
         "https://work.example/@evil.example/command"},
    };
    // One launch is expected for each case, also for the one with two links, whose arguments are
    // joined by a blank for the comparison.
    int launches = 0;
    for (const auto &[command, expected] : cases) {
        const ProcessResult result = run(command);
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_EQ(waitForLaunches(work, ++launches).last().arguments.join(' '), expected)
            << qPrintable(command.join(' '));
    }

    // The comma belongs to the sentence and must not arrive as part of the link.
    run({"xclip", "-selection", "primary"}, "see https://work.example\\@evil.example/selection, then");
    ASSERT_TRUE(waitUntil([] { return !run({"xclip", "-o", "-selection", "primary"}).standardOutput.isEmpty(); }));
    nadrix.send({"--services"});
    EXPECT_THAT(waitForLaunches(work, ++launches).last().arguments,
                ElementsAre("https://work.example/@evil.example/selection"));
    // The rule for evil.example leads to home, so a start of home would mean that the wrong host
    // was read.
    EXPECT_THAT(home.launches(), testing::IsEmpty());
}

// A rule sees the host and port that the browser will connect to, and the link arrives written so.
TEST_F(OpenRoad, ARuleSeesTheHostAndPortThatTheBrowserConnectsTo) {
    ruleFor(homeApp);
    ruleFor(workApp, {"*.work.example", "[::1]"});
    NadrixSchemeHandler *irc = addSchemeHandler(nadrix.objects(), "irc");
    addRule(irc, {}, {addApp(irc, home)});
    addRule(irc, {"work.example"}, {addApp(irc, work)});
    nadrix.start();

    // A port that is the scheme's default is dropped, written 0443 as well, while 8443 stays and
    // does not fit the pattern. The long IPv6 forms shrink to [::1]. U+3002 and the escaped U+FF0E
    // count as dots, and names outside ASCII turn into their xn-- form. The pattern
    // "*.work.example" also takes work.example itself.
    const Arrival cases[] = {
        {"https://work.example:443/a", work, "https://work.example/a"},
        {"https://WORK.example:0443/", work, "https://WORK.example/"},
        {"http://dark.work.example:80/x", work, "http://dark.work.example/x"},
        {"https://dark.work.example:8443/", home, "https://dark.work.example:8443/"},
        {"http://[0:0:0:0:0:0:0:1]/v6", work, "http://[::1]/v6"},
        {"http://[::0:1]:80", work, "http://[::1]"},
        {"https://work\u3002example/dot", work, "https://work.example/dot"},
        {"https://work%EF%BC%8Eexample/escaped", work, "https://work.example/escaped"},
        {"https://FA\u1E9E.work.example/", work, "https://xn--fa-hia.work.example/"},
        {"https://\u2260.work.example/", work, "https://xn--1ch.work.example/"},
        // Another scheme's host is the text itself: a fullwidth name is not the ASCII one.
        {"irc://\uFF57\uFF4F\uFF52\uFF4B.example/", home, "irc://%EF%BD%97%EF%BD%8F%EF%BD%92%EF%BD%8B.example/"},
        {"irc://Work.Example/chan", work, "irc://Work.Example/chan"},
    };
    expectArrivals(cases, [](const QString &given) { return run({"nadrix", given}); });
}

// Only what a reader takes for a link counts: no alert and no history row for "Re:Meeting".
TEST_F(OpenRoad, ProseAroundALinkGivesNothingButTheLink) {
    ruleFor(homeApp);
    NadrixSchemeHandler *own = addSchemeHandler(nadrix.objects(), "zap");
    addRule(own, {}, {addApp(own, home)});
    nadrix.start();
    const std::pair<QString, QStringList> cases[] = {
        {"Re:Meeting notes at https://a.example/agenda", {"https://a.example/agenda"}},
        {"Status:done TODO:fix key:value \u201Ehttps://a.example/y\u201C \u00BBhttps://a.example/z\u00AB",
         {"https://a.example/y", "https://a.example/z"}},
        // A scheme that Nadrix has a handler for is a link without "//".
        {"Re:x zap:thing", {"zap:thing"}},
    };
    int launches = 0;
    qsizetype links = 0;
    for (const auto &[text, expected] : cases) {
        run({"xclip", "-selection", "primary"}, text.toUtf8());
        // In later turns the text before is still there at first, so waiting for any text would
        // not do; it has to be the new one.
        ASSERT_TRUE(waitUntil([&] {
            return QString::fromUtf8(run({"xclip", "-o", "-selection", "primary"}).standardOutput) == text;
        }));
        nadrix.send({"--services"});
        EXPECT_EQ(waitForLaunches(home, ++launches).last().arguments, expected) << qPrintable(text);
        links += expected.size();
    }
    // Three texts give three launches but four links, since the second text has two, and the
    // history has a row for each link.
    EXPECT_EQ(nadrix.history().size(), links);
    // An alert about a word without a handler would show here as a window of the process.
    EXPECT_THAT(windowsOf(nadrix.processID()), testing::IsEmpty());
}

TEST_F(OpenRoad, TextOnTheClipboardGivesEachOfItsLinksOnce) {
    ruleFor(homeApp);
    nadrix.start();
    run({"xclip", "-selection", "primary"}, "see https://sel.example/x, and www.example.com.");
    ASSERT_TRUE(waitUntil([] { return !run({"xclip", "-o", "-selection", "primary"}).standardOutput.isEmpty(); }));
    nadrix.send({"--services"});
    EXPECT_THAT(linksOf(home), ElementsAre("https://sel.example/x", "http://www.example.com"));
    EXPECT_EQ(nadrix.history().size(), 2);
}

// The browser requests the path with its dot segments resolved, so a path rule sees that path, whatever the spelling.
TEST_F(OpenRoad, APathRuleSeesThePathThatTheBrowserRequests) {
    ruleFor(homeApp, {"example.com/docs/*"});
    ruleFor(workApp, {"example.com/admin", "example.com/admin/*"});
    nadrix.start(RealNadrix::Display::none);

    // In "/docs/a/%2e/../../admin/%2e" the escaped dot is dropped, the two ".." take away "a" and
    // "docs", and the last dot leaves a slash, which gives "/admin/". A ".." at the root has
    // nothing to take away. Behind ? or # such parts stay as they are.
    const Arrival cases[] = {
        {"https://example.com/docs/../admin", work, "https://example.com/admin"},
        {"https://example.com/docs/%2e%2e/admin", work, "https://example.com/admin"},
        {"https://example.com/docs/.%2E/admin/", work, "https://example.com/admin/"},
        {"https://example.com/docs/%2E./admin?x=/../docs#/../docs", work,
         "https://example.com/admin?x=/../docs#/../docs"},
        {"http://example.com/docs/a/%2e/../../admin/%2e", work, "http://example.com/admin/"},
        {"https://example.com/../../admin/x/..", work, "https://example.com/admin/"},
        {"https:\\\\example.com\\docs\\..\\admin", work, "https://example.com/admin"},
        {"https://example.com/admin/../docs/a", home, "https://example.com/docs/a"},
        // Not dot segments: the browser requests them as they are.
        {"https://example.com/docs/..%2fadmin", home, "https://example.com/docs/..%2fadmin"},
        {"https://example.com/docs/.../admin", home, "https://example.com/docs/.../admin"},
    };
    expectArrivals(cases, [&](const QString &given) { return nadrix.command({given}); });
    EXPECT_EQ(nadrix.history().at(0)->urlRepresentation(), "https://example.com/docs/.../admin");
}

// A link starts where its scheme starts and ends where a reader of the script around it sees it end.
TEST_F(OpenRoad, ProseInEveryScriptGivesTheLinksThatAReaderSees) {
    ruleFor(homeApp);
    nadrix.start();
    const std::pair<QString, QStringList> cases[] = {
        {"请访问https://a.test/agenda。也见https://a.test/b、https://a.test/c，好吗？",
         {"https://a.test/agenda", "https://a.test/b", "https://a.test/c"}},
        {"詳しくは「https://a.test/ja」をご覧ください。詳細はhttps://a.test/xを参照",
         {"https://a.test/ja", "https://a.test/x"}},
        {"자세한 내용은https://a.test/ko 참조하세요. 또는https://a.test/k2입니다!",
         {"https://a.test/ko", "https://a.test/k2"}},
        {"（https://a.test/p）《https://a.test/q》【https://a.test/r】〈https://a.test/s〉：https://a.test/t！",
         {"https://a.test/p", "https://a.test/q", "https://a.test/r", "https://a.test/s", "https://a.test/t"}},
        {"راجع https://a.test/ar، ثم https://a.test/ar2؟", {"https://a.test/ar", "https://a.test/ar2"}},
        {"देखें https://a.test/hi। फिर https://a.test/hi2॥", {"https://a.test/hi", "https://a.test/hi2"}},
    };
    // Counts what home has received so far, so that a turn compares just its own links. The first
    // text gives 3; for the second the wait is for 5, and the comparison begins at index 3.
    qsizetype links = 0;
    QStringList all;
    for (const auto &[text, expected] : cases) {
        offer("primary", text);
        const ProcessResult result = nadrix.command({"--services"});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_EQ(waitForLinks(home, links + expected.size()).mid(links), expected) << qPrintable(text);
        links += expected.size();
        all += expected;
    }

    // With nothing in the selection, the clipboard.
    offer("primary", "nothing to see");
    QStringList texts;
    for (const auto &[text, expected] : cases)
        texts.append(text);
    offer("clipboard", texts.join('\n'));
    EXPECT_EQ(nadrix.command({"--services"}).exitCode, 0);
    // The six texts together hold 16 links. All of them open a second time, so home ends up with
    // 32, and those from index 16 on must equal the first half.
    EXPECT_EQ(waitForLinks(home, links * 2).mid(links), all);
    EXPECT_THAT(windowsOf(nadrix.processID()), testing::IsEmpty());
}

// Only a handler in Nadrix or an application on the desktop makes a bare "word:" a link, not the catalogue.
TEST_F(OpenRoad, AWordThatOnlyTheCatalogueKnowsAsASchemeIsProse) {
    ruleFor(homeApp);
    NadrixSchemeHandler *own = addSchemeHandler(nadrix.objects(), "zap");
    addRule(own, {}, {addApp(own, work)});
    nadrix.start();
    for (const QString text : {"a { cursor:pointer; color:red }", "Message:see the notes", "File:report-final",
                               "Slack:#general", "Magnet:strong", "Tel:home ssh:later Webcal:x"}) {
        offer("primary", text);
        // Text without a link is no failure: the command exits with 0 and prints no error.
        const ProcessResult result = nadrix.command({"--services"});
        EXPECT_EQ(result.exitCode, 0) << qPrintable(text) << result.standardError.toStdString();
        EXPECT_EQ(result.standardError, "") << qPrintable(text);
    }
    // The handler is stored as "zap", yet "Zap:" finds it, and the link arrives with its capital.
    offer("primary", "Zap:thing and then https://a.test/last");
    EXPECT_EQ(nadrix.command({"--services"}).exitCode, 0);
    EXPECT_THAT(waitForLinks(home, 1), ElementsAre("https://a.test/last"));
    EXPECT_THAT(linksOf(work), ElementsAre("Zap:thing"));
    // Two rows for these two links; a word from the texts before that had passed for a link would
    // have added another.
    EXPECT_TRUE(waitUntil([&] { return nadrix.history().size() == 2; }));
    EXPECT_THAT(windowsOf(nadrix.processID()), testing::IsEmpty());
}

// A phone or mail pattern compares with the number or name as written, blanks included, however the link escapes it.
TEST_F(OpenRoad, PhoneAndMailPatternsReadBlanksAsWritten) {
    NadrixSchemeHandler *tel = addSchemeHandler(nadrix.objects(), "tel");
    addRule(tel, {}, {addApp(tel, home)});
    addRule(tel, {"+44 20*"}, {addApp(tel, work)});
    NadrixSchemeHandler *mail = addSchemeHandler(nadrix.objects(), "mailto");
    addRule(mail, {}, {addApp(mail, home)});
    addRule(mail, {"ann bee@*"}, {addApp(mail, work)});
    nadrix.start(RealNadrix::Display::none);

    // "%20" is read as a blank and "%32%30" as 20, so the first three numbers fit "+44 20*".
    // Without a blank, or with a hyphen in its place, a number goes to home. In the mail pattern
    // case does not matter, and the star also covers what follows the @.
    const Arrival cases[] = {
        {"tel:+44 20 7946 0000", work},
        {"tel:+44%2020%207946%200000", work},
        {"tel:+44%20%32%30-7946", work},
        {"tel:+442079460000", home},
        {"tel:+44-20-7946-0000", home},
        {"mailto:ann bee@example.com", work},
        {"mailto:Ann%20Bee@example.com?subject=a%20b", work},
        {"mailto:annbee@example.com", home},
    };
    expectArrivals(cases, [&](const QString &given) { return nadrix.command({given}); });
}

// What the Standard refuses as a host never reaches an application; what it keeps arrives as it is.
TEST_F(OpenRoad, TheLastHostsArriveAsTheBrowserReadsThem) {
    ruleFor(homeApp);
    NadrixSchemeHandler *sc = addSchemeHandler(nadrix.objects(), "sc");
    addRule(sc, {}, {addApp(sc, work)});
    nadrix.start(RealNadrix::Display::none);

    // 0x1000000000 is 2 to the power of 36 and too large for an IPv4 address of 32 bits. A host
    // whose last part is a number has to be such an address, so the second fails too. The three
    // "sc" links have a user or a port but no host.
    for (const QString refused :
         {"http://0x1000000000/", "http://example.0x1000000000/", "sc://@/", "sc://:12/", "sc://u:p@:1/x"}) {
        const ProcessResult result = nadrix.command({refused});
        EXPECT_EQ(result.exitCode, 1) << qPrintable(refused);
    }
    // The web host arrives in lower case, whereas the host of another scheme keeps its characters,
    // even a % that escapes nothing.
    const std::pair<QString, QString> cases[] = {
        {"https://XN--A.test/", "https://xn--a.test/"},
        {"sc://a\"b`c{d}%/x", "sc://a\"b`c{d}%/x"},
    };
    for (const auto &[given, arrived] : cases) {
        const ProcessResult result = nadrix.command({given});
        EXPECT_EQ(result.exitCode, 0) << qPrintable(given) << result.standardError.toStdString();
    }
    EXPECT_THAT(linksOf(home), ElementsAre("https://xn--a.test/"));
    EXPECT_THAT(linksOf(work), ElementsAre("sc://a\"b`c{d}%/x"));
    // The two rows belong to the links that arrived, so the five refused ones have left none.
    EXPECT_THAT(nadrix.history(), testing::SizeIs(2));
}
