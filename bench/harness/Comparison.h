#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

using Duration = std::chrono::duration<double, std::milli>;

/// A time, or any other cost.
struct Amount {
    Amount(Duration duration) : Amount(duration.count(), "ms") {}
    Amount(double value, const char *unit) : value(value), unit(unit) {}

    double value;
    const char *unit;
};

/// Does the work once and says what the part that counts cost. Throws when the work went wrong.
using Measurement = std::function<Amount()>;

struct Sides {
    Measurement subject;
    Measurement baseline;
};

/// A promise about speed: the subject takes at most `limit` times as long as the baseline.
struct Comparison {
    const char *name;
    double limit;
    /// Sets both sides up. It runs in a process of its own, with a throwaway desktop and a QApplication.
    std::function<Sides()> prepare;
    int runs = 101;
};

/// One of these at namespace scope adds a comparison to the benchmarks.
struct Registration {
    explicit Registration(Comparison comparison);
};

/// Sorted by name.
const std::vector<Comparison> &allComparisons();

struct Medians {
    Amount subject;
    Amount baseline;

    double ratio() const { return subject.value / baseline.value; }
};

/// Runs the sides in turns, so that a change in the machine's load hits both alike.
Medians measure(const Sides &sides, int runs);
