/*
 * Converts between D-Bus messages as bytes and the types Call, Body and Message. On the way out, a
 * Body pads and appends values and call() puts the header in front of them. On the way in, take()
 * cuts one message off a buffer and reads its header fields, while the body stays as bytes until
 * firstNumber(), firstString() or rendered() reads it by its signature. A Reader does the decoding
 * and throws std::runtime_error for broken input; a message that has not all arrived is no error.
 */
#include "launcher/Wire.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace Wire {

namespace {

// These codes travel in the header, so their numbers are fixed by D-Bus. call() writes some of
// them; take() keeps others and skips the rest.
enum Field : std::uint8_t {
    path = 1,
    interface = 2,
    member = 3,
    errorName = 4,
    replySerial = 5,
    destination = 6,
    sender = 7,
    signature = 8
};

// Both flags are negative, so call() sets them when autoStart or expectsReply is false.
constexpr std::uint8_t noReplyExpected = 0x1;
constexpr std::uint8_t noAutoStart = 0x2;
/// The bus's own limits: a whole message, an array, a signature and the nesting of containers.
constexpr std::size_t longestMessage = 1 << 27;
constexpr std::size_t longestArray = 1 << 26;
constexpr std::size_t longestSignature = 255;
constexpr int deepestArrays = 32;
constexpr int deepestStructures = 32;
constexpr int deepestNesting = 64;

// Rounds up to a multiple of the alignment: aligned(13, 8) is 20 / 8 * 8 = 16, and aligned(16, 8)
// stays 16.
std::size_t aligned(std::size_t offset, std::size_t alignment) {
    return (offset + alignment - 1) / alignment * alignment;
}

// Adds no padding, so callers have to bring `bytes` to a multiple of 4 first.
void appendNumber(std::string &bytes, std::uint32_t value) {
    char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.append(raw, 4);
}

// A field is a structure of a code and a variant, hence the start at a multiple of 8 and the
// one-letter signature. Padding may be counted from the start of the fields because they begin at
// byte 16 of the message. A signature has a length of one byte, other strings one of four.
void appendField(std::string &bytes, Field code, char type, std::string_view value) {
    bytes.resize(aligned(bytes.size(), 8), '\0');
    bytes += char(code);
    bytes += {'\1', type, '\0'};
    if (type == 'g') {
        bytes += char(value.size());
    } else {
        bytes.resize(aligned(bytes.size(), 4), '\0');
        appendNumber(bytes, std::uint32_t(value.size()));
    }
    bytes += value;
    bytes += '\0';
}

/// How deep the value being read lies; a variant starts a new signature, so it counts here too.
struct Depth {
    int arrays = 0;
    int structures = 0;
    int variants = 0;

    // Returns a copy, so values side by side do not add up, only those within each other. The 32nd
    // array inside another passes and the 33rd throws. This also bounds the recursion of
    // Reader::value().
    Depth inner(char type) const {
        Depth depth = *this;
        depth.arrays += type == 'a';
        depth.structures += type == '(' || type == '{';
        depth.variants += type == 'v';
        if (depth.arrays > deepestArrays || depth.structures > deepestStructures ||
            depth.arrays + depth.structures + depth.variants > deepestNesting)
            throw std::runtime_error("a bus message nests its values too deeply");
        return depth;
    }
};

/// Reads values by their signature, checking every length against the bytes there are.
class Reader {
public:
    Reader(std::string_view bytes, bool bigEndian, std::size_t offset = 0)
        : m_bytes(bytes), m_bigEndian(bigEndian), m_offset(offset) {}

    std::uint32_t number() {
        align(4);
        need(4);
        std::uint32_t value;
        std::memcpy(&value, m_bytes.data() + m_offset, 4);
        m_offset += 4;
        return m_bigEndian ? __builtin_bswap32(value) : value;
    }

    std::string_view text(char type) {
        const std::size_t length = type == 'g' ? byte() : number();
        // The extra byte is the closing zero, which is skipped but not part of the result. The
        // result points into the message's bytes and is valid only as long as they are.
        need(length + 1);
        const std::string_view value = m_bytes.substr(m_offset, length);
        m_offset += length + 1;
        return value;
    }

    /// One complete type, from the front of `types`, which loses it. Strings go to `output` when there is one.
    void value(std::string_view &types, std::string *output, char terminator, Depth depth = {}) {
        if (types.empty())
            throw std::runtime_error("a bus message has a broken signature");
        const char type = types.front();
        // Removed before the switch, so array() and structure() start with what follows their
        // opening letter.
        types.remove_prefix(1);
        switch (type) {
        case 'y':
            byte();
            return;
        case 'n':
        case 'q':
            skipFixed(2);
            return;
        case 'b':
        case 'i':
        case 'u':
        case 'h':
            skipFixed(4);
            return;
        case 'x':
        case 't':
        case 'd':
            skipFixed(8);
            return;
        case 's':
        case 'o':
        case 'g': {
            const std::string_view value = text(type);
            // Object paths and signatures are read past but not put out.
            if (output && type == 's') {
                std::string field(value);
                // Tabs and line breaks separate the output's fields and lines, so they may not
                // occur within one. As signed characters, the bytes of non-ASCII letters would be
                // negative and turn into blanks too.
                std::ranges::replace_if(
                    field, [](unsigned char byte) { return byte < ' '; }, ' ');
                *output += field + terminator;
            }
            return;
        }
        case 'v': {
            // A variant carries its own signature among the values. Its content is checked but
            // never put out, and a signature such as "ss" leaves an "s" over and throws.
            std::string_view inner = text('g');
            value(inner, nullptr, terminator, depth.inner(type));
            if (!inner.empty())
                throw std::runtime_error("a bus message has a variant of more than one value");
            return;
        }
        case 'a':
            return array(types, output, terminator, depth.inner(type));
        case '(':
        case '{':
            return structure(types, type == '(' ? ')' : '}', output, terminator, depth.inner(type));
        default:
            throw std::runtime_error("a bus message has a type that is not known");
        }
    }

    std::uint8_t byte() {
        need(1);
        return std::uint8_t(m_bytes[m_offset++]);
    }

    void skipFixed(std::size_t size) {
        align(size);
        need(size);
        m_offset += size;
    }

    void align(std::size_t alignment) { m_offset = aligned(m_offset, alignment); }
    std::size_t offset() const { return m_offset; }

private:
    void need(std::size_t size) const {
        // Aligning may move the offset past the end, and the subtraction would then wrap around:
        // with 5 bytes and an offset of 8 it would give a huge number.
        if (m_offset > m_bytes.size() || m_bytes.size() - m_offset < size)
            throw std::runtime_error("a bus message ends early");
    }

    static std::size_t alignmentOf(char type) {
        switch (type) {
        case 'y':
        case 'g':
        case 'v':
            return 1;
        case 'n':
        case 'q':
            return 2;
        case 'x':
        case 't':
        case 'd':
        case '(':
        case '{':
            return 8;
        // Covers strings, paths, arrays and the four-byte numbers. An unknown letter lands here
        // too and is refused by value() when an element is read.
        default:
            return 4;
        }
    }

    void array(std::string_view &types, std::string *output, char terminator, Depth depth) {
        const std::size_t length = number();
        if (length > longestArray)
            throw std::runtime_error("a bus message has an array that is too long");
        // Throws for an "a" with nothing behind it, so `element` has a first letter below.
        const std::string_view rest = afterType(types);
        const std::string_view element = types.substr(0, types.size() - rest.size());
        // This padding is not part of the array's length and is there even when the array is
        // empty.
        align(alignmentOf(element.front()));
        need(length);
        std::string members;
        for (const std::size_t end = m_offset + length; m_offset < end;) {
            // value() uses up the signature it is given, so each element needs a fresh copy.
            std::string_view type = element;
            value(type, output ? &members : nullptr, '\n', depth);
        }
        // Set from `rest` rather than by reading, because an empty array reads no element.
        types = rest;
        contained(members, output, terminator);
    }

    void structure(std::string_view &types, char closing, std::string *output, char terminator, Depth depth) {
        align(8);
        std::string members;
        int count = 0;
        for (; !types.empty() && types.front() != closing; ++count)
            value(types, output ? &members : nullptr, '\t', depth);
        // An empty structure would take no bytes, so an array of them would never end.
        if (types.empty() || count == 0 || (closing == '}' && count != 2))
            throw std::runtime_error("a bus message has a broken signature");
        types.remove_prefix(1);
        // For "a(ss)" with (x, y) and (z, w), the first structure collects "x\ty\t" and passes on
        // "x\ty\n"; the array ends up with "x\ty\nz\tw\n".
        contained(members, output, terminator);
    }

    /// A container's own pieces end in its terminator, the last one in its parent's.
    static void contained(const std::string &members, std::string *output, char terminator) {
        if (!output)
            return;
        *output += members;
        // When `members` is empty, the last character is the terminator of the piece before, which
        // is the same one already.
        if (!output->empty())
            output->back() = terminator;
    }

    /// What follows the first complete type.
    static std::string_view afterType(std::string_view types) {
        if (types.empty())
            throw std::runtime_error("a bus message has a broken signature");
        // An array's type is the "a" and the one complete type behind it: "a{sv}u" leaves "u".
        if (types.front() == 'a')
            return afterType(types.substr(1));
        if (types.front() != '(' && types.front() != '{')
            return types.substr(1);
        // Both kinds of bracket share one count; whether they match shows only when structure()
        // reads them.
        int depth = 0;
        for (std::size_t index = 0; index < types.size(); ++index) {
            depth += types[index] == '(' || types[index] == '{';
            depth -= types[index] == ')' || types[index] == '}';
            if (depth == 0)
                return types.substr(index + 1);
        }
        throw std::runtime_error("a bus message has a broken signature");
    }

    std::string_view m_bytes;
    bool m_bigEndian;
    // Alignment is counted from the start of m_bytes, which must therefore lie at a multiple of 8
    // in its message, as the message's own start and its body do.
    std::size_t m_offset;
};

} // namespace

// The length leaves out the closing zero. The signature is not touched here; that is left to
// addType().
void Body::string(std::string_view text) {
    pad(4);
    appendNumber(m_bytes, std::uint32_t(text.size()));
    m_bytes += text;
    m_bytes += '\0';
}

void Body::number(std::uint32_t value) {
    pad(4);
    appendNumber(m_bytes, value);
}

void Body::variantString(std::string_view text) {
    m_bytes += {'\1', 's', '\0'};
    string(text);
}

void Body::pad(int alignment) {
    m_bytes.resize(aligned(m_bytes.size(), alignment), '\0');
}

// Gives a position instead of a pointer, since m_bytes may move while the elements are appended.
// setLength() fills in the four bytes afterwards.
std::size_t Body::reserveLength() {
    pad(4);
    m_bytes.append(4, '\0');
    return m_bytes.size() - 4;
}

void Body::setLength(std::size_t at, std::size_t length) {
    const auto value = std::uint32_t(length);
    std::memcpy(m_bytes.data() + at, &value, 4);
}

std::string call(const Call &call, std::uint32_t serial) {
    std::string fields;
    appendField(fields, Field::path, 'o', call.path);
    // An empty interface or signature is left out altogether instead of being sent as an empty
    // field.
    if (!call.interface.empty())
        appendField(fields, Field::interface, 's', call.interface);
    appendField(fields, Field::member, 's', call.member);
    appendField(fields, Field::destination, 's', call.destination);
    if (!call.body.signature().empty())
        appendField(fields, Field::signature, 'g', call.body.signature());

    std::string message;
    // The first four bytes are byte order, message type, flags and protocol version.
    message += {std::endian::native == std::endian::little ? 'l' : 'B', char(Type::call),
                char((call.autoStart ? 0 : noAutoStart) | (call.expectsReply ? 0 : noReplyExpected)), '\1'};
    appendNumber(message, std::uint32_t(call.body.bytes().size()));
    appendNumber(message, serial);
    // The length without the padding that follows: 45 bytes of fields end at 61, the body starts
    // at 64, and 45 is written.
    appendNumber(message, std::uint32_t(fields.size()));
    message += fields;
    message.resize(aligned(message.size(), 8), '\0');
    return message + call.body.bytes();
}

std::optional<Message> take(std::string_view &bytes) {
    // The fixed part of the header: four single bytes and three numbers.
    if (bytes.size() < 16)
        return std::nullopt;
    if (bytes[0] != 'l' && bytes[0] != 'B')
        throw std::runtime_error("the bus sent bytes that are no message");
    Message message;
    message.bigEndian = bytes[0] == 'B';
    Reader fixed(bytes, message.bigEndian, 4);
    const std::size_t bodyLength = fixed.number();
    const std::uint32_t serial = fixed.number();
    const std::size_t fieldsLength = fixed.number();
    // Checked before waiting for the rest, so that a nonsensical length fails at once instead of
    // leaving the caller to collect bytes for it.
    if (bodyLength > longestMessage || fieldsLength > longestArray ||
        aligned(16 + fieldsLength, 8) + bodyLength > longestMessage)
        throw std::runtime_error("the bus sent a message that is too long");
    const std::size_t bodyStart = aligned(16 + fieldsLength, 8);
    // `bytes` is still untouched here, so the caller can add what arrives and ask again.
    if (bytes.size() < bodyStart + bodyLength)
        return std::nullopt;

    message.type = Type(bytes[1]);
    message.serial = serial;
    // The view ends with the fields, so a field with a wrong length throws instead of reading on
    // into the body.
    Reader fields(bytes.substr(0, 16 + fieldsLength), message.bigEndian, 16);
    while (fields.offset() < 16 + fieldsLength) {
        fields.align(8);
        const std::uint8_t code = fields.byte();
        std::string_view type = fields.text('g');
        // A known code with an unexpected type falls through to the last branch, which skips it by
        // its signature like an unknown code.
        if (code == Field::errorName && type == "s")
            message.errorName = fields.text('s');
        else if (code == Field::replySerial && type == "u")
            message.replySerial = fields.number();
        else if (code == Field::signature && type == "g")
            message.signature = fields.text('g');
        else if (code == Field::sender && type == "s")
            message.sender = fields.text('s');
        else if (code == Field::member && type == "s")
            message.member = fields.text('s');
        else if (fields.value(type, nullptr, '\n'); !type.empty())
            throw std::runtime_error("a bus message has a header field of more than one value");
    }
    // Copied, so the message outlives the buffer it was read from.
    message.body = bytes.substr(bodyStart, bodyLength);
    bytes.remove_prefix(bodyStart + bodyLength);
    return message;
}

std::uint32_t Message::firstNumber() const {
    // Both types take four bytes. Only the first letter counts, so "us" is accepted as well.
    if (signature.empty() || (signature.front() != 'b' && signature.front() != 'u'))
        throw std::runtime_error("the bus gave an answer of an unexpected type");
    return Reader(body, bigEndian).number();
}

std::string Message::firstString() const {
    // Not an error, unlike in firstNumber(): the caller gets an empty string.
    if (signature.empty() || signature.front() != 's')
        return {};
    return std::string(Reader(body, bigEndian).text('s'));
}

std::string Message::rendered() const {
    Reader reader(body, bigEndian);
    std::string result;
    // Each round takes one complete type off the signature. "sas" with "a" and the array "b", "c"
    // gives "a\nb\nc\n".
    for (std::string_view types = signature; !types.empty();)
        reader.value(types, &result, '\n');
    return result;
}

} // namespace Wire
