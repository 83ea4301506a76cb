#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <span>

namespace Lzfse {

constexpr int floorLog2(quint32 value) {
    return int(std::bit_width(value)) - 1;
}

/// The values that a symbol stands for: the base, plus a number that follows the symbol in this many bits.
struct Range {
    int base;
    int extraBits;
};

/// Ranges that follow one another from 0.
template <size_t count>
constexpr std::array<Range, count> makeRanges(auto extraBitsOf) {
    std::array<Range, count> ranges{};
    for (int symbol = 0, base = 0; symbol < int(count); base += 1 << ranges[symbol++].extraBits)
        ranges[symbol] = {base, extraBitsOf(symbol)};
    return ranges;
}

constexpr std::array<Range, 20> makeLengthRanges(std::array<int, 4> widest) {
    return makeRanges<20>([&](int symbol) { return symbol < 16 ? 0 : widest[symbol - 16]; });
}

inline constexpr auto literalLengthRanges = makeLengthRanges({2, 3, 5, 8});
inline constexpr auto matchLengthRanges = makeLengthRanges({3, 5, 8, 11});
inline constexpr auto distanceRanges = makeRanges<64>([](int symbol) { return symbol >> 2; });
inline constexpr auto literalRanges = makeRanges<256>([](int) { return 0; });

struct Alphabet {
    std::span<const Range> ranges;
    int stateBits;

    constexpr int stateCount() const { return 1 << stateBits; }
    constexpr int largestValue() const { return ranges.back().base + (1 << ranges.back().extraBits) - 1; }

    int symbolOf(int value) const {
        if (value < int(ranges.size()) && ranges[value].base == value)
            return value;
        return int(std::ranges::upper_bound(ranges, value, {}, &Range::base) - ranges.begin()) - 1;
    }
};

/// In the order in which a block stores their frequencies.
enum AlphabetID { literalLength, matchLength, distance, literal };

inline constexpr std::array<Alphabet, 4> alphabets{
    {{literalLengthRanges, 6}, {matchLengthRanges, 6}, {distanceRanges, 8}, {literalRanges, 10}}};

/// Append this many literals, and then a copy of earlier output. It is indexed by the first three alphabets.
using Triple = std::array<int, 3>;

} // namespace Lzfse
