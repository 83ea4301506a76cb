/*
 * Runs a target on its seeds, then on mutated inputs until the number of runs or the time is used
 * up. Mutator picks a seed and changes it a few times; fuzz() writes each input to a file before
 * running it and removes the file only if nothing was found. An Error counts as a refusal, while a
 * failed expectation stops the run.
 */
#include "tests/fuzz/Fuzzer.h"

#include "platform/text/Error.h"

#include <QRandomGenerator>

namespace {

class Mutator {
public:
    Mutator(const FuzzTarget &target, quint32 seed) : m_target(target), m_random(seed) {}

    QByteArray next() {
        QByteArray input = pick(m_target.seeds);
        // Makes 1, 2, 4 or 8 changes, each number equally often.
        for (int count = 1 << below(4); count > 0; --count)
            mutate(input);
        return input;
    }

private:
    // The result is less than the limit, so the limit must be at least 1. Sizes that may be 0 are
    // therefore passed with 1 added.
    qsizetype below(qsizetype limit) { return m_random.bounded(qint64(limit)); }
    const QByteArray &pick(const QByteArrayList &list) { return list[below(list.size())]; }

    // Yields an extreme value, a word of the format or a slice of a seed, each a third of the
    // time. Without words, slices take their share.
    QByteArray piece() {
        static const QByteArrayList extremes{
            QByteArray(1, '\0'),   QByteArray(8, '\0'),  "\x01", "\x7F", "\x80", "\xFF",
            QByteArray(4, '\xFF'), QByteArray(8, '\xFF')};
        if (below(3) == 0)
            return pick(extremes);
        if (below(2) == 0 && !m_target.words.isEmpty())
            return pick(m_target.words);
        const QByteArray &seed = pick(m_target.seeds);
        // The start may be the very end of the seed, which gives an empty piece.
        const qsizetype start = below(seed.size() + 1);
        return seed.mid(start, 1 + below(32));
    }

    void mutate(QByteArray &input) {
        // Headers lie at the front, and a fault in them matters most.
        const qsizetype position = below(below(3) == 0 ? std::min<qsizetype>(input.size(), 64) + 1 : input.size() + 1);
        const QByteArray other = piece();
        const qsizetype kind = below(10);
        // Kind 0 shifts a byte by -4 to 4, kinds 1 to 3 flip one bit, 4 to 6 overwrite, 7 inserts,
        // 8 and 9 remove. At the end of the input there is no byte to change, so kinds 0 to 3
        // append the piece instead.
        if (kind < 4 && position < input.size())
            input[position] = char(kind == 0 ? input[position] + below(9) - 4 : input[position] ^ 1 << below(8));
        else if (kind < 7)
            input.replace(position, std::min(other.size(), input.size() - position), other);
        else if (kind == 7)
            input.insert(position, other);
        else
            input.remove(position, below(4) == 0 ? input.size() : other.size());
    }

    const FuzzTarget &m_target;
    QRandomGenerator m_random;
};

} // namespace

void fuzz(const FuzzTarget &target) {
    // The seeds run outside the try block, so a seed that is refused fails the test.
    for (const QByteArray &seed : target.seeds)
        target.run(seed);

    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    QFile evidence(QString("%1.%2.fuzz-input").arg(test->test_suite_name(), test->name()));
    ASSERT_TRUE(evidence.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Gives 0 when the variable is not set, which selects the counted runs and the fixed random
    // seed 1.
    const int seconds = qEnvironmentVariableIntValue("NADRIX_FUZZ_SECONDS");
    const QDeadlineTimer deadline(std::chrono::seconds{seconds});
    Mutator mutator(target, seconds > 0 ? QRandomGenerator::system()->generate() : 1);

    int runs = 0, refusals = 0;
    for (; seconds > 0 ? !deadline.hasExpired() : runs < target.runs; ++runs) {
        const QByteArray input = mutator.next();
        // Beforehand, because a crash leaves no chance to.
        evidence.seek(0);
        // Cuts off what a longer input before this one left behind.
        evidence.resize(evidence.write(input));
        // Without spare capacity or a closing zero, so that AddressSanitizer sees a read past the end.
        const std::vector<char> exact(input.begin(), input.end());
        try {
            // The byte array only points into the vector, which therefore has to live until the
            // run is over.
            target.run(QByteArray::fromRawData(exact.data(), input.size()));
        } catch (const Error &) {
            ++refusals;
        }
        // Returns with the file still in place, holding the input that failed.
        if (testing::Test::HasFailure())
            return;
    }
    evidence.remove();
    std::printf("%d inputs, %d refused\n", runs, refusals);
}
