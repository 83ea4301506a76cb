/*
 * Runs scripts in the trindle executable and gives back what they made of a task. urlTask() and
 * ruleTask() build the input, perform() sends it to standard input and decodes standard output,
 * and rewritten() and cleanedUp() join these steps for a single link. A failed run surfaces as an
 * Error from perform().
 */
#pragma once

#include "core/script/TrindleTask.h"
#include "platform/bundle/Bundle.h"
#include "tests/support/Testing.h"

inline QString trindlePath() {
    return Bundle::contentsPath("Helpers/trindle");
}

/// Feeds a task to the real executable. Throws its failure text.
inline TrindleTaskResult perform(const TrindleTask &task) {
    const ProcessResult result = run({trindlePath()}, task.encode());
    // Any text on standard error counts as a failure, even with exit code 0.
    if (result.exitCode != 0 || !result.standardError.isEmpty())
        throw Error(task.script + QString("\nended with %1: ").arg(result.exitCode) + result.standardError);
    return TrindleTaskResult::decode(result.standardOutput);
}

inline TrindleTask urlTask(const QString &script, const QString &link = "https://a.test/") {
    return {.script = script, .taskApp = TrindleTaskApp{link}};
}

inline TrindleTask ruleTask(const QString &script, const QStringList &links = {"https://a.test/", "https://b.test/"}) {
    return {.script = script,
            .taskRule = TrindleTaskRule{
                .urls = links,
                .apps = {{.name = "Home", .running = true, .bundleIdentifier = "test.home", .visible = true},
                         {.name = "Work", .bundleIdentifier = "test.work", .profile = "Work", .privateMode = true}},
                .sourceApp = {.path = "/usr/bin/mail"},
                .shiftPressed = true,
                .commandPressed = false,
                .controlPressed = true,
                .isShareMenu = true,
                .focusHint = "deep"}};
}

inline QString rewritten(const QString &script, const QString &link) {
    return perform(urlTask(script, link)).taskApp.value().url;
}

// More than one resulting link shows up as a space in the text, and an empty list as empty text.
inline QString cleanedUp(const QString &script, const QString &link) {
    return perform(ruleTask(script, {link})).taskRule.value().urls.join(' ');
}

/// A script that logs the elements of a list, so that `undefined`, "" and the types stay apart.
inline QString logging(const QString &expressions) {
    // JSON.stringify(undefined) gives undefined, which becomes "-". The elements undefined, "",
    // "1" and 1 are thus logged as - '' '1' 1.
    return "console.log([" + expressions + R"(].map((v) => JSON.stringify(v)?.replaceAll('"', "'") ?? "-").join(" ")))";
}
