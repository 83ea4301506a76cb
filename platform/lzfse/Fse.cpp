/*
 * Scales symbol counts to frequencies that fill the alphabet's states, and builds from them the
 * tables by which decode() and encode() step from state to state. Both constructors lay out the
 * states in symbol order, so an encoder and a decoder fit together only when given the same
 * frequencies.
 */
#include "platform/lzfse/Fse.h"

#include <numeric>

namespace Lzfse {

namespace {

int sum(const std::vector<int> &numbers) {
    return std::accumulate(numbers.begin(), numbers.end(), 0);
}

} // namespace

Frequencies normalise(const Alphabet &alphabet, const std::vector<int> &counts) {
    const int total = sum(counts);
    Frequencies frequencies;
    for (const int count : counts)
        frequencies.push_back(count == 0 ? 0 : std::max(1, (count * alphabet.stateCount() + total / 2) / total));

    // With 64 states, counts of 1, 1 and 998 round to 1, 1 and 64, so spare is -2 and the largest
    // drops to 62. The largest is looked up anew each time, as lowering one may leave another on
    // top.
    int spare = alphabet.stateCount() - sum(frequencies);
    for (; spare < 0; ++spare)
        --*std::ranges::max_element(frequencies);
    *std::ranges::max_element(frequencies) += spare;
    return frequencies;
}

FseDecoder::FseDecoder(const Alphabet &alphabet, const Frequencies &frequencies) {
    requireIntact(sum(frequencies) <= alphabet.stateCount());
    m_states.reserve(alphabet.stateCount());
    for (size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
        // With 6 state bits, 64 states and a frequency of 3, ranks 3, 4 and 5 read 5, 4 and 4 bits
        // and start at 32, 0 and 16. Together they reach each of the 64 states once.
        for (int rank = frequencies[symbol]; rank < 2 * frequencies[symbol]; ++rank) {
            const int width = alphabet.stateBits - floorLog2(rank);
            m_states.push_back({alphabet.ranges[symbol], width, (rank << width) - alphabet.stateCount()});
        }
    }
}

FseEncoder::FseEncoder(const Alphabet &alphabet, const Frequencies &frequencies) : m_alphabet(alphabet) {
    int firstState = 0;
    for (size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
        const int frequency = frequencies[symbol];
        m_symbols.push_back(
            {alphabet.ranges[symbol], frequency, firstState, alphabet.stateBits - floorLog2(frequency)});
        firstState += frequency;
    }
}

} // namespace Lzfse
