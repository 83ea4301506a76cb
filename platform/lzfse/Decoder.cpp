/*
 * Decodes a stream block by block up to the "bvx$" magic, with all blocks appending to one Output.
 * Both kinds of entropy block fill a BlockHeader and share decodeEntropyBlock(), which takes the
 * literal payload from the input first and then the triple payload, as they stand in the stream.
 * Entropy and LZVN blocks must yield exactly the raw size they state, and the whole stream the
 * size that the caller gave.
 */
#include "platform/lzfse/BlockHeader.h"
#include "platform/lzfse/Lzfse.h"
#include "platform/lzfse/Lzvn.h"

namespace Lzfse {

namespace {

/// A "bvx1" header holds the same as a "bvx2" header, each field in whole bytes.
BlockHeader readUnpackedHeader(ByteReader &input) {
    const auto upTo = [&](quint64 limit) {
        const quint64 value = input.number(4);
        requireIntact(value <= limit);
        return int(value);
    };
    const auto pad = [&] {
        // Stored negated: 0xFFFFFFFD gives a pad of 3.
        const quint32 value = -quint32(input.number(4));
        requireIntact(value < 8);
        return int(value);
    };
    const auto fill = [&](auto &numbers) { std::ranges::generate(numbers, [&] { return int(input.number(2)); }); };

    BlockHeader header{.rawSize = qsizetype(input.number(4))};
    input.bytes(4); // The sum of the payload sizes.
    header.literals.count = upTo(BlockHeader::mostLiterals);
    header.triples.count = upTo(BlockHeader::mostTriples);
    // The limit keeps the size from turning negative as an int.
    header.literals.size = upTo(INT_MAX);
    header.triples.size = upTo(INT_MAX);
    header.literals.pad = pad();
    fill(header.literalStates);
    header.triples.pad = pad();
    fill(header.tripleStates);
    for (size_t id = 0; id < alphabets.size(); ++id) {
        header.frequencies[id].resize(alphabets[id].ranges.size());
        fill(header.frequencies[id]);
    }
    // The fields end 770 bytes after the start of the magic, and the payloads begin at 772.
    input.bytes(2);
    return header;
}

FseDecoder decoderOf(const BlockHeader &header, AlphabetID id) {
    return {alphabets[id], header.frequencies[id]};
}

QByteArray decodeLiterals(const BlockHeader &header, ByteReader &input) {
    const FseDecoder decoder = decoderOf(header, literal);
    BackwardBitReader bits(input.bytes(header.literals.size), header.literals.pad);
    std::array states = header.literalStates;
    QByteArray literals(header.literals.count, Qt::Uninitialized);
    // The four states take turns, so the byte at index 5 comes from state 1.
    for (size_t index = 0; char &byte : literals)
        byte = char(decoder.decode(states[index++ % states.size()], bits));
    return literals;
}

void decodeEntropyBlock(const BlockHeader &header, ByteReader &input, Output &output) {
    const qsizetype end = output.size() + header.rawSize;
    const QByteArray literalBytes = decodeLiterals(header, input);
    ByteReader literals(literalBytes);
    const std::array decoders{decoderOf(header, literalLength), decoderOf(header, matchLength),
                              decoderOf(header, distance)};
    BackwardBitReader bits(input.bytes(header.triples.size), header.triples.pad);
    Triple states = header.tripleStates;
    // The last distance starts at 0 in each block, as it does in the BlockWriter.
    for (int index = 0, lastDistance = 0; index < header.triples.count; ++index) {
        Triple triple;
        for (const AlphabetID id : {literalLength, matchLength, distance})
            triple[id] = decoders[id].decode(states[id], bits);
        // A 0 repeats the last distance: 7, 0, 9 stands for 7, 7, 9.
        if (triple[distance] != 0)
            lastDistance = triple[distance];
        // Throws when the literals run out. Some may be left at the end, since the BlockWriter
        // pads them to a multiple of four.
        output.append(literals.bytes(triple[literalLength]));
        output.appendMatch(triple[matchLength], lastDistance);
    }
    requireIntact(output.size() == end);
}

void decodeLzvnBlock(ByteReader &input, Output &output) {
    const qsizetype end = output.size() + qsizetype(input.number(4));
    decodeLzvn(input.bytes(input.number(4)), output);
    requireIntact(output.size() == end);
}

} // namespace

QByteArray decode(QByteArrayView stream, qsizetype size) {
    QByteArray result(size, Qt::Uninitialized);
    Output output(result);
    ByteReader input(stream);
    // A stream without the end magic fails here, when bytes(4) runs out of input.
    for (QByteArrayView magic; (magic = input.bytes(4)) != "bvx$";) {
        if (magic == "bvx2")
            decodeEntropyBlock(BlockHeader::read(input), input, output);
        else if (magic == "bvx1")
            decodeEntropyBlock(readUnpackedHeader(input), input, output);
        else if (magic == "bvxn")
            decodeLzvnBlock(input, output);
        else if (magic == "bvx-")
            output.append(input.bytes(input.number(4)));
        else
            failDamaged();
    }
    // Also keeps uninitialised bytes of `result` from being returned.
    requireIntact(output.size() == size);
    return result;
}

} // namespace Lzfse
