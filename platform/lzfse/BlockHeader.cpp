/*
 * Reads and writes what follows the magic of a "bvx2" block: the raw size, 24 bytes of packed
 * fields, and the frequency tables in a variable-length code. forEachField() sets the order and
 * width of the packed fields for both directions, so a change there changes both. The size of the
 * tables is not stored by itself; it is the header size less `fixedSize`.
 */
#include "platform/lzfse/BlockHeader.h"

namespace Lzfse {

namespace {

/// With the magic, and without the frequencies.
constexpr int fixedSize = 32;

/// The code at position n starts with n one bits and, except for the last, a zero bit.
struct FrequencyCode {
    int prefixBits;
    Range range;
};
// Covers 0 to 1047 without gaps. A frequency of 5 takes the code at position 2: the prefix 011,
// then 5 - 4 = 1 in two bits, which makes five bits.
constexpr std::array<FrequencyCode, 5> frequencyCodes{
    {{1, {0, 1}}, {2, {2, 1}}, {3, {4, 2}}, {4, {8, 4}}, {4, {24, 10}}}};

std::array<Frequencies, 4> readFrequencies(QByteArrayView bytes) {
    std::array<Frequencies, 4> tables;
    qsizetype position = 0;
    for (size_t id = 0; id < alphabets.size(); ++id) {
        tables[id].resize(alphabets[id].ranges.size());
        if (bytes.isEmpty())
            continue;
        for (int &frequency : tables[id]) {
            const quint32 bits = bitsAt(bytes, position, 14);
            // The extra bits of the last code may be ones too, so the count of ones stops at 4.
            const FrequencyCode &code = frequencyCodes[std::min(std::countr_one(bits), 4)];
            frequency = code.range.base + int(lowBits(bits >> code.prefixBits, code.range.extraBits));
            position += code.prefixBits + code.range.extraBits;
            // Checked after each code, as bitsAt() must not start beyond the end.
            requireIntact(position <= 8 * bytes.size());
        }
    }
    requireIntact((position + 7) / 8 == bytes.size());
    return tables;
}

QByteArray packFrequencies(const std::array<Frequencies, 4> &tables) {
    QByteArray bytes;
    BitWriter bits(bytes);
    for (const int frequency : tables | std::views::join) {
        int ones = 4;
        while (frequency < frequencyCodes[ones].range.base)
            --ones;
        const FrequencyCode &code = frequencyCodes[ones];
        bits.put((1 << ones) - 1, code.prefixBits);
        bits.put(frequency - code.range.base, code.range.extraBits);
    }
    bits.finish();
    return bytes;
}

/// The layout of the three packed words, for reading and writing alike. A pad is stored as its complement.
void forEachField(auto &header, auto &headerSize, auto field) {
    // A pad of 2 is stored as 5, and then comes a bit that is written as 0 and ignored when read.
    const auto pad = [&](auto &value) {
        field(value, 3, 7);
        int unused = 0;
        field(unused, 1, 0);
    };
    // The fields take 64, 64 and 62 bits; when writing, finish() adds the last two.
    field(header.literals.count, 20, 0);
    field(header.literals.size, 20, 0);
    field(header.triples.count, 20, 0);
    pad(header.literals.pad);
    for (auto &state : header.literalStates)
        field(state, 10, 0);
    field(header.triples.size, 20, 0);
    pad(header.triples.pad);
    field(headerSize, 32, 0);
    for (auto &state : header.tripleStates)
        field(state, 10, 0);
}

} // namespace

BlockHeader BlockHeader::read(ByteReader &input) {
    BlockHeader header{.rawSize = qsizetype(input.number(4))};
    const QByteArrayView words = input.bytes(24);
    int headerSize = 0;
    qsizetype position = 0;
    forEachField(header, headerSize, [&](int &value, int width, int complement) {
        value = int(bitsAt(words, position, width)) ^ complement;
        position += width;
    });
    // A stored header size above INT_MAX has become negative and fails the first test.
    requireIntact(headerSize >= fixedSize && header.literals.count <= mostLiterals &&
                  header.triples.count <= mostTriples);
    header.frequencies = readFrequencies(input.bytes(headerSize - fixedSize));
    return header;
}

void BlockHeader::write(QByteArray &output) const {
    // Packed first, because the header gives its total size ahead of them.
    const QByteArray tables = packFrequencies(frequencies);
    const int headerSize = fixedSize + int(tables.size());
    appendNumber(output, rawSize, 4);
    BitWriter bits(output);
    forEachField(*this, headerSize, [&](int value, int width, int complement) { bits.put(value ^ complement, width); });
    bits.finish();
    output += tables;
}

} // namespace Lzfse
