/*
 * Decodes a payload of one-byte opcodes, each followed by its operands and then its literals.
 * decodeLzvn() takes one instruction at a time, copies literals from the payload and then the
 * match from earlier output, and carries the last distance over to instructions that give none.
 */
#include "platform/lzfse/Lzvn.h"

namespace Lzfse {

namespace {

constexpr int endOpcode = 0x06;

struct Instruction {
    int literalCount = 0;
    int matchLength = 0;
    /// None keeps the last one.
    std::optional<int> distance;
};

Instruction readInstruction(int opcode, ByteReader &input) {
    const int high = opcode >> 4, low = opcode & 7;
    // Lengths of 1 to 15 fit in the opcode. Low bits of zero call for another byte: 0xE0 followed
    // by 5 means 21 literals.
    const auto length = [&] { return opcode & 15 ? opcode & 15 : int(input.number(1)) + 16; };
    // These two do nothing. Their low bits are 6 as well, so they must be let through before the
    // check below.
    if (opcode == 0x0E || opcode == 0x16)
        return {};
    requireIntact(high != 0x7 && high != 0xD && (opcode >= 0x40 || low != 6));
    if (high == 0xE)
        return {.literalCount = length()};
    if (high == 0xF)
        return {.matchLength = length()};
    if (high == 0xA || high == 0xB) {
        const int operand = int(input.number(2));
        // Opcode 0xA9 with operand 0x0102 gives 1 literal and a match of 4 + 2 + 3 = 9 bytes at
        // distance 64.
        return {(opcode >> 3) & 3, (low << 2) + (operand & 3) + 3, operand >> 2};
    }
    Instruction instruction{opcode >> 6, ((opcode >> 3) & 7) + 3};
    if (low != 6)
        instruction.distance = int(low == 7 ? input.number(2) : (low << 8) + input.number(1));
    return instruction;
}

} // namespace

void decodeLzvn(QByteArrayView payload, Output &output) {
    ByteReader input(payload);
    int distance = 0;
    for (int opcode = 0; (opcode = int(input.number(1))) != endOpcode;) {
        const Instruction instruction = readInstruction(opcode, input);
        distance = instruction.distance.value_or(distance);
        output.append(input.bytes(instruction.literalCount));
        if (instruction.matchLength > 0)
            output.appendMatch(instruction.matchLength, distance);
    }
    requireIntact(input.number(7) == 0 && input.atEnd());
}

} // namespace Lzfse
