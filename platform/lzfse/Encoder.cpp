/*
 * Turns the matches of a MatchFinder into triples, gathers them with their literals, and writes a
 * block when the next triple would not fit. add() splits long runs, addTriple() flushes before a
 * limit is passed, and flush() counts the symbols, encodes both payloads and only then writes the
 * header that describes them. Since the decoder reads each payload from its end, literals and
 * triples are encoded last to first. A final flush() must follow the last add(), or the gathered
 * triples are lost.
 */
#include "platform/lzfse/BlockHeader.h"
#include "platform/lzfse/Lzfse.h"
#include "platform/lzfse/MatchFinder.h"

namespace Lzfse {

namespace {

/// Gathers triples and writes them as "bvx2" blocks.
class BlockWriter {
public:
    explicit BlockWriter(QByteArray &output) : m_output(output) {}

    /// Splits what is too long for one triple.
    void add(QByteArrayView literals, int length, int matchDistance) {
        constexpr int mostLiterals = alphabets[literalLength].largestValue();
        // One triple holds at most 315 literals, so 700 become 315, 315 and 70, and the 70 go with
        // the match. A length of 0 copies nothing; the distance 1 only fills the place.
        for (; literals.size() > mostLiterals; literals = literals.sliced(mostLiterals))
            addTriple(literals.first(mostLiterals), 0, 1);
        // A match of 5000 becomes 2359, 2359 and 282, and only the first part carries literals.
        while (!literals.isEmpty() || length > 0) {
            const int part = std::min(length, alphabets[matchLength].largestValue());
            addTriple(std::exchange(literals, {}), part, matchDistance);
            length -= part;
        }
    }

    void flush() {
        if (m_triples.empty())
            return;
        // Ten literals get two zero bytes. This must come before frequencies(), which counts them
        // too, and it cannot pass the limit, as 40000 is itself a multiple of four.
        m_literals.append(-m_literals.size() & 3, '\0');
        BlockHeader header{.rawSize = std::exchange(m_rawSize, 0), .frequencies = frequencies()};
        // This also fills in the counts, sizes, pads and states of the header, so it must come
        // before the header is written.
        const QByteArray payloads = encodeLiterals(header) + encodeTriples(header);
        m_output += "bvx2";
        header.write(m_output);
        m_output += payloads;
        m_literals.clear();
        m_triples.clear();
        m_lastDistance = 0;
    }

private:
    void addTriple(QByteArrayView literals, int length, int matchDistance) {
        // Must come before the distances are compared, because flush() resets the last one.
        if (m_triples.size() == BlockHeader::mostTriples ||
            m_literals.size() + literals.size() > BlockHeader::mostLiterals)
            flush();
        m_literals.append(literals);
        m_triples.push_back({int(literals.size()), length, matchDistance == m_lastDistance ? 0 : matchDistance});
        m_lastDistance = matchDistance;
        // Without the padding of the literals, which belongs to no triple.
        m_rawSize += literals.size() + length;
    }

    std::array<Frequencies, 4> frequencies() const {
        std::array<std::vector<int>, 4> counts;
        for (size_t id = 0; id < alphabets.size(); ++id)
            counts[id].resize(alphabets[id].ranges.size());
        for (const char byte : m_literals)
            ++counts[literal][quint8(byte)];
        for (const Triple &triple : m_triples) {
            for (const AlphabetID id : {literalLength, matchLength, distance})
                ++counts[id][alphabets[id].symbolOf(triple[id])];
        }
        std::ranges::transform(alphabets, counts, counts.begin(), normalise);
        return counts;
    }

    static FseEncoder encoderOf(const BlockHeader &header, AlphabetID id) {
        return {alphabets[id], header.frequencies[id]};
    }

    QByteArray encodeLiterals(BlockHeader &header) const {
        const FseEncoder encoder = encoderOf(header, literal);
        QByteArray payload;
        BitWriter bits(payload);
        // Each index uses the same state as in decodeLiterals().
        for (qsizetype index = m_literals.size() - 1; index >= 0; --index)
            encoder.encode(quint8(m_literals[index]), header.literalStates[index & 3], bits);
        const int pad = bits.finish();
        header.literals = {int(m_literals.size()), int(payload.size()), pad};
        return payload;
    }

    QByteArray encodeTriples(BlockHeader &header) const {
        const std::array encoders{encoderOf(header, literalLength), encoderOf(header, matchLength),
                                  encoderOf(header, distance)};
        // The format's lead, which lets a decoder load whole words.
        QByteArray payload(8, '\0');
        BitWriter bits(payload);
        for (const Triple &triple : m_triples | std::views::reverse) {
            // The reverse of the order in which the decoder takes them.
            for (const AlphabetID id : {distance, matchLength, literalLength})
                encoders[id].encode(triple[id], header.tripleStates[id], bits);
        }
        const int pad = bits.finish();
        header.triples = {int(m_triples.size()), int(payload.size()), pad};
        return payload;
    }

    QByteArray &m_output;
    QByteArray m_literals;
    std::vector<Triple> m_triples;
    qsizetype m_rawSize = 0;
    int m_lastDistance = 0;
};

} // namespace

QByteArray encode(QByteArrayView input) {
    QByteArray output;
    BlockWriter blocks(output);
    MatchFinder matches(input);
    int position = 0;
    for (Match match = matches.next(); match.length > 0; match = matches.next()) {
        blocks.add(input.sliced(position, match.start - position), match.length, match.distance);
        position = match.end();
    }
    // What is left after the last match. If nothing was ever added, flush() writes no block and
    // the output is just "bvx$".
    blocks.add(input.sliced(position), 0, 1);
    blocks.flush();
    return output + "bvx$";
}

} // namespace Lzfse
