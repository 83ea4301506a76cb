#pragma once

#include "platform/lzfse/Alphabets.h"
#include "platform/lzfse/Bits.h"

#include <vector>

// Finite state entropy coding. Each symbol owns as many consecutive states as its frequency says.

namespace Lzfse {

using Frequencies = std::vector<int>;

/// Shares out the alphabet's states by the counts, giving at least one to each symbol that occurs.
Frequencies normalise(const Alphabet &alphabet, const std::vector<int> &counts);

class FseDecoder {
public:
    FseDecoder(const Alphabet &alphabet, const Frequencies &frequencies);

    int decode(int &state, BackwardBitReader &bits) const {
        requireIntact(size_t(state) < m_states.size());
        const State &current = m_states[state];
        state = current.floor + int(bits.take(current.width));
        return current.range.base + int(bits.take(current.range.extraBits));
    }

private:
    struct State {
        Range range;
        int width;
        int floor;
    };

    std::vector<State> m_states;
};

class FseEncoder {
public:
    FseEncoder(const Alphabet &alphabet, const Frequencies &frequencies);

    /// Values go in last to first, since the decoder reads backwards.
    void encode(int value, int &state, BitWriter &bits) const {
        const Symbol &symbol = m_symbols[m_alphabet.symbolOf(value)];
        bits.put(value - symbol.range.base, symbol.range.extraBits);
        const int shifted = state + m_alphabet.stateCount();
        const int width = symbol.widest - (shifted < symbol.frequency << symbol.widest);
        bits.put(shifted, width);
        state = symbol.firstState + (shifted >> width) - symbol.frequency;
    }

private:
    struct Symbol {
        Range range;
        int frequency;
        int firstState;
        int widest;
    };

    Alphabet m_alphabet;
    std::vector<Symbol> m_symbols;
};

} // namespace Lzfse
