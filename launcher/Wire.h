#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The session bus's messages, as bytes: https://dbus.freedesktop.org/doc/dbus-specification.html#message-protocol
namespace Wire {

enum class Type : std::uint8_t { call = 1, reply = 2, error = 3, signal = 4 };

/// A body under construction, in this machine's byte order.
class Body {
public:
    void string(std::string_view text);
    void number(std::uint32_t value);
    /// An array whose elements `fill` appends; `alignment` is that of its element type.
    template <typename Filler>
    void array(int alignment, Filler fill) {
        const std::size_t length = reserveLength();
        pad(alignment);
        const std::size_t start = m_bytes.size();
        fill();
        setLength(length, m_bytes.size() - start);
    }
    /// A dictionary entry or structure.
    void openStructure() { pad(8); }
    /// A variant holding one string.
    void variantString(std::string_view text);

    const std::string &bytes() const { return m_bytes; }
    const std::string &signature() const { return m_signature; }
    /// Each value appended at the top adds its type here.
    void addType(std::string_view type) { m_signature += type; }
    void pad(int alignment);

private:
    std::size_t reserveLength();
    void setLength(std::size_t at, std::size_t length);

    std::string m_bytes;
    std::string m_signature;
};

struct Call {
    std::string destination;
    std::string path;
    std::string interface;
    std::string member;
    Body body;
    bool autoStart = true;
    bool expectsReply = true;
};

/// The whole message, ready to be written.
std::string call(const Call &call, std::uint32_t serial);

struct Message {
    Type type{};
    std::uint32_t serial = 0;
    std::uint32_t replySerial = 0;
    /// As the bus stamps it: a unique name, or the bus's own.
    std::string sender;
    std::string member;
    std::string errorName;
    std::string signature;
    std::string body;
    bool bigEndian = false;

    /// The body's first value as a number, for a reply of type "b" or "u".
    std::uint32_t firstNumber() const;
    /// The first string of the body, as an error carries its text.
    std::string firstString() const;
    /// Strings as lines of fields: an array gives a line for each element, a structure a field for each member.
    /// Other values are left out. Control characters become blanks.
    std::string rendered() const;
};

/// Takes one whole message off the front of `bytes`, which then start after it; none while it has not all arrived.
/// The bytes that remain are not moved, so reading many messages costs what they are long. Throws std::runtime_error
/// for bytes that are no message.
std::optional<Message> take(std::string_view &bytes);

} // namespace Wire
