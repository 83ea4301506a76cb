#pragma once

#include "platform/lzfse/Fse.h"

namespace Lzfse {

/// What stands between the magic of a "bvx2" block and its two payloads.
struct BlockHeader {
    static constexpr int mostLiterals = 40000;
    static constexpr int mostTriples = 10000;

    struct Payload {
        int count = 0;
        int size = 0;
        int pad = 0;
    };

    qsizetype rawSize = 0;
    Payload literals;
    Payload triples;
    /// The literals take turns with these.
    std::array<int, 4> literalStates{};
    Triple tripleStates{};
    /// Of each alphabet.
    std::array<Frequencies, 4> frequencies;

    static BlockHeader read(ByteReader &input);
    void write(QByteArray &output) const;
};

} // namespace Lzfse
