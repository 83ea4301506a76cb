/*
 * Measures a whole run of the Helpers/trindle program on one task, against a bare JavaScript
 * program that gets no input. The task, one link with five equal apps, is encoded and written to a
 * file once, during preparation, so that only starting the program and its work on the task are
 * timed.
 */
#include "bench/harness/Timing.h"
#include "core/model/ScriptExamples.h"
#include "core/script/TrindleTask.h"
#include "platform/bundle/Bundle.h"
#include "tests/support/desktop/Files.h"

namespace {

Sides prepare() {
    const TrindleTask task{
        .script = ScriptExamples::webCleanUp().first().script,
        .taskRule = TrindleTaskRule{
            .urls = {"https://news.example/2026/article?id=7&utm_source=letter&utm_medium=mail&fbclid=IwAR0x#top"},
            .apps = QList<TrindleTaskRuleApp>(5, {.name = "Browser", .bundleIdentifier = "org.example.Browser"})}};
    const QString input = writeFile(homePath("task.json"), task.encode());
    return {.subject = [input] { return timeOfProgram({Bundle::contentsPath("Helpers/trindle")}, input); },
            .baseline = [] { return timeOfProgram({Bundle::contentsPath("Tests/bare-javascript")}); }};
}

const Registration registration({.name = "script-run", .limit = 1.3, .prepare = prepare});

} // namespace
