#pragma once

#include <QByteArrayList>

#include <functional>

struct FuzzTarget {
    /// Sound inputs. Small ones find more.
    QByteArrayList seeds;
    /// Words of the format, which mutations put in.
    QByteArrayList words;
    /// Refuses an input by throwing an Error. Any other exception, a failed expectation and a crash are finds.
    std::function<void(const QByteArray &input)> run;
    int runs = 2000;
};

/// Runs the target on its seeds and on mutations of them, the same ones each time. With NADRIX_FUZZ_SECONDS set, it
/// tries new ones for that long instead.
///
/// The input of a find stays in the working directory as "<test>.fuzz-input". Make it a row of an ordinary test.
void fuzz(const FuzzTarget &target);
