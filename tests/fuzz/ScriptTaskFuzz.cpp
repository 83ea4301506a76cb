/*
 * Starts the script runner on mutated tasks and allows two endings: exit code 0 with a result that
 * decodes, or exit code 1 with the one known message.
 */
#include "tests/fuzz/Fuzzer.h"
#include "tests/script-runner/Trindle.h"

TEST(Fuzz, ScriptTasks) {
    const auto endsInAResultOrTheOneFailure = [](const QByteArray &task) {
        // Each input gets a process of its own, so a crash of the runner shows as a wrong exit
        // code and does not end the test.
        const ProcessResult result = run({trindlePath()}, task);
        if (result.exitCode == 0) {
            EXPECT_NO_THROW(TrindleTaskResult::decode(result.standardOutput));
        } else {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_TRUE(result.standardError.startsWith("trindle failed.\n "));
        }
    };
    fuzz(
        {.seeds =
             {urlTask(
                  "url.host = 'b.test:1'; url.pathname = '/%7e'; url.searchParams.set('a', 'b'); console.log(url.href)")
                  .encode(),
              ruleTask(
                  "ctx.getApps()[1].visible = true; ctx.url.search = 'a=1'; ctx.url.searchParams = ctx.getURLs()[1].searchParams")
                  .encode()},
         .words = {"null", "[]", "{}", "-1", "\\u0000", "\\ud800", "%", "throw ", "Symbol()", "\xff"},
         .run = endsInAResultOrTheOneFailure,
         .runs = 200});
}
