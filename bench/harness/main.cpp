// Runs the comparisons whose names contain one of the arguments, or all. Fails when one misses its limit.

#include "bench/harness/Comparison.h"
#include "tests/support/desktop/ThrowawayDesktop.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <span>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs in the child process. The desktop and the application must stand before prepare is called,
// which relies on both. A standard exception becomes a FAILED row and counts like a missed limit.
bool printRow(const Comparison &comparison, char **argv) {
    try {
        const ThrowawayDesktop desktop(ThrowawayDesktop::Display::xvfb);
        // QApplication sees just the program name, so the words that select comparisons are not
        // taken for its options. It keeps a reference to argc, which must therefore live as long.
        int argc = 1;
        const QApplication application(argc, argv);
        const Medians medians = measure(comparison.prepare(), comparison.runs);
        const bool holds = medians.ratio() <= comparison.limit;
        std::printf("%-32s %10.3f %s %10.3f %s %7.2f %7.2f%s\n", comparison.name, medians.subject.value,
                    medians.subject.unit, medians.baseline.value, medians.baseline.unit, medians.ratio(),
                    comparison.limit, holds ? "" : "  MISS");
        return holds;
    } catch (const std::exception &error) {
        std::printf("%-32s FAILED: %s\n", comparison.name, error.what());
        return false;
    }
}

/// In a child, so that no comparison sees the files or the shared instances of another.
bool runIsolated(const Comparison &comparison, char **argv) {
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0)
        std::exit(printRow(comparison, argv) ? EXIT_SUCCESS : EXIT_FAILURE);
    int status = 0;
    // A child killed by a signal may not have printed its row, so the parent prints one.
    if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) {
        std::printf("%-32s FAILED: it did not run to its end\n", comparison.name);
        return false;
    }
    return WEXITSTATUS(status) == EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv) {
    const std::span words(argv + 1, argv + argc);
    std::vector<Comparison> selected = allComparisons();
    // Words match as substrings, letter case included, and one hit is enough.
    std::erase_if(selected, [&](const Comparison &comparison) {
        return !words.empty() &&
               std::ranges::none_of(words, [&](const char *word) { return std::strstr(comparison.name, word); });
    });
    if (selected.empty()) {
        std::fputs("No comparison has such a name. There are:\n", stderr);
        for (const Comparison &comparison : allComparisons())
            std::fprintf(stderr, "  %s\n", comparison.name);
        // Differs from the 1 that a missed limit returns.
        return 2;
    }

    std::printf("%-32s %13s %13s %7s %7s\n", "comparison", "subject", "baseline", "ratio", "limit");
    bool allHold = true;
    // The &= below does not short-circuit, so the remaining comparisons still run after a miss.
    for (const Comparison &comparison : selected)
        allHold &= runIsolated(comparison, argv);
    return allHold ? EXIT_SUCCESS : EXIT_FAILURE;
}
