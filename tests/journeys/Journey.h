#pragma once

#include "tests/support/Fixtures.h"
#include "tests/support/RealNadrix.h"
#include "tests/support/Screen.h"
#include "tests/support/Testing.h"

#include <csignal>
#include <functional>
#include <span>

/// Nadrix with two browsers and no rules, not yet started.
class Journey : public testing::Test {
protected:
    /// Above the other rules.
    NadrixHandlerRule *ruleFor(NadrixHandlerApp *app, const QStringList &patterns = {}) {
        return addRule(web, patterns, {app});
    }

    /// To whichever Nadrix runs now, if one does: a process ID of 0 would signal the test's own process group.
    void signalNadrix(int signal) const {
        if (const qint64 process = nadrix.processID())
            kill(pid_t(process), signal);
    }

    /// Another program takes the selection, "primary" or "clipboard", with the text.
    static void offer(const QString &selection, const QString &text) {
        run({"xclip", "-selection", selection}, text.toUtf8());
        ASSERT_TRUE(waitUntil([&] {
            return QString::fromUtf8(run({"xclip", "-o", "-selection", selection}).standardOutput) == text;
        }));
    }

    /// Waits until the application has been given that many links in all, and gives them.
    static QStringList waitForLinks(const RecordingApp &app, qsizetype count) {
        QStringList links;
        // A shortfall shows in the comparison that follows.
        (void)waitUntil([&] {
            links.clear();
            for (const RecordingApp::Launch &launch : app.launches())
                links += launch.arguments;
            return links.size() >= count;
        });
        return links;
    }

    /// Waits until the application has been started that often, and gives the arguments of all its launches.
    static QStringList linksOf(const RecordingApp &app, int launches = 1) {
        QStringList links;
        for (const RecordingApp::Launch &launch : waitForLaunches(app, launches))
            links += launch.arguments;
        return links;
    }

    /// A link to send, the application that must get it, and what it must get there, when that is checked.
    struct Arrival {
        QString given;
        const RecordingApp &app;
        QString arrived = {};
    };

    /// Sends each link alone, and checks that the command succeeds and that the link arrives once, where it should.
    void expectArrivals(std::span<const Arrival> cases,
                        const std::function<ProcessResult(const QString &)> &send) const {
        QMap<const RecordingApp *, int> launches;
        for (const Arrival &arrival : cases) {
            const ProcessResult result = send(arrival.given);
            EXPECT_EQ(result.exitCode, 0) << qPrintable(arrival.given) << ": " << result.standardError.toStdString();
            const QList<RecordingApp::Launch> all = waitForLaunches(arrival.app, ++launches[&arrival.app]);
            EXPECT_EQ(all.size(), launches[&arrival.app]) << qPrintable(arrival.given);
            if (!arrival.arrived.isEmpty() && !all.isEmpty()) {
                EXPECT_THAT(all.last().arguments, testing::ElementsAre(arrival.arrived)) << qPrintable(arrival.given);
            }
        }
        EXPECT_EQ(work.launches().size() + home.launches().size(), cases.size());
    }

    const RecordingApp home{"org.example.Home", {.name = "Home Browser"}};
    const RecordingApp work{"org.example.Work", {.name = "Work Browser"}};
    RealNadrix nadrix;
    NadrixSchemeHandler *web = addSchemeHandler(nadrix.objects());
    NadrixHandlerApp *homeApp = addApp(web, home);
    NadrixHandlerApp *workApp = addApp(web, work);
};
