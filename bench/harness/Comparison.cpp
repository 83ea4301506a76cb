/*
 * Keeps the registered comparisons in one sorted list and times a pair of sides against each
 * other, reporting the median of each.
 */
#include "bench/harness/Comparison.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int warmUpRuns = 2;

// A local static exists from the first call on, so Registration objects in other source files may
// run before this file's own globals.
std::vector<Comparison> &registry() {
    static std::vector<Comparison> comparisons;
    return comparisons;
}

Amount median(std::vector<Amount> amounts) {
    std::ranges::sort(amounts, {}, &Amount::value);
    // For an even count this is the upper of the two middle values. The list must not be empty, so
    // runs has to be at least 1.
    return amounts[amounts.size() / 2];
}

} // namespace

Registration::Registration(Comparison comparison) {
    registry().push_back(std::move(comparison));
    std::ranges::sort(registry(), {}, [](const Comparison &entry) { return std::string_view(entry.name); });
}

const std::vector<Comparison> &allComparisons() {
    return registry();
}

Medians measure(const Sides &sides, int runs) {
    for (int run = 0; run < warmUpRuns; ++run) {
        sides.subject();
        sides.baseline();
    }
    std::vector<Amount> subject, baseline;
    for (int run = 0; run < runs; ++run) {
        // Neither side always finds the caches as the other left them.
        const bool subjectFirst = run % 2 == 0;
        if (subjectFirst)
            subject.push_back(sides.subject());
        baseline.push_back(sides.baseline());
        if (!subjectFirst)
            subject.push_back(sides.subject());
    }
    return {median(subject), median(baseline)};
}
