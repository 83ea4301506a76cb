/*
 * Speaks the bus protocol directly over a local socket. The address is parsed into candidates, and
 * the constructor connects to the first that accepts and queues the login and the Hello call
 * without sending them. After that runUntil is the one loop that moves bytes: flush empties
 * m_output, readAvailable fills m_input, and takeMessages files each awaited reply in m_awaited
 * under the serial of its call. A call is therefore written, entered in m_awaited, waited for with
 * runUntil and collected once with answerTo. The entry must exist before the loop runs, because a
 * reply to an unknown serial is dropped.
 */
#include "launcher/Bus.h"

#include "launcher/Links.h"
#include "platform/bus/BusNames.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace std::chrono_literals;

namespace {

/// Reaching the bus, greeting it and handing it a request take it a millisecond; more means it will not come.
constexpr auto busTimeLimit = 5s;
/// The bus starts a service within its own limit of 25 seconds.
constexpr auto startTimeLimit = 30s;
/// Generous: an action or a link may run a script, and the machine may be busy.
constexpr auto actionTimeLimit = 120s;
/// A question that Nadrix answers from memory.
constexpr auto queryTimeLimit = 30s;
/// The bus's answer to the login is one short line.
constexpr std::size_t longestLoginLine = 1024;
// Also the sender by which the bus's own signals and replies are recognised in takeMessages.
constexpr char busName[] = "org.freedesktop.DBus";

using Clock = Bus::Clock;

Wire::Call busCall(const char *member) {
    return {.destination = busName, .path = "/org/freedesktop/DBus", .interface = busName, .member = member};
}

[[noreturn]] void unreachable(const std::string &reason) {
    throw BusError(BusErrors::disconnected, "cannot reach the session bus: " + reason);
}

/// With a '?' for each control character, C1 ones in UTF-8 too, which would steer the terminal.
std::string harmless(std::string_view text, bool keepsLines) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        const auto next = index + 1 < text.size() ? static_cast<unsigned char>(text[index + 1]) : 0;
        // U+0080 to U+009F are 0xc2 and then 0x80 to 0x9f in UTF-8, so the two bytes 0xc2 0x9b
        // become a single '?': the index steps over the second.
        const bool isC1 = byte == 0xc2 && next >= 0x80 && next < 0xa0;
        index += isC1;
        const bool isControl = isC1 || byte == 0x7f || (byte < ' ' && !(keepsLines && byte == '\n'));
        result += isControl ? '?' : char(byte);
    }
    return result;
}

/// One line of what came from outside, short enough to read.
std::string printable(std::string_view text) {
    return harmless(text.substr(0, 200), false);
}

// Decodes the %-escapes of an address value, "%2Ftmp" to "/tmp". Gives nullopt when a '%' is not
// followed by two hexadecimal digits.
std::optional<std::string> unescaped(std::string_view value) {
    std::string result;
    for (std::size_t index = 0; index < value.size(); ++index) {
        if (value[index] != '%') {
            result += value[index];
            continue;
        }
        // Past the end it sees a zero byte and gives -1, so a value that ends in "%2" counts as
        // broken and nothing is read beyond it.
        const auto digit = [&](std::size_t at) {
            const char c = at < value.size() ? value[at] : '\0';
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        const int high = digit(index + 1), low = digit(index + 2);
        if (high < 0 || low < 0)
            return std::nullopt;
        result += char(high << 4 | low);
        index += 2;
    }
    return result;
}

// Needs a socket name that is not empty, since it looks at the first byte. The zero byte of an
// abstract name is shown as '@'.
std::string shownSocket(const std::string &socket) {
    return socket.front() == '\0' ? '@' + printable(socket.substr(1)) : printable(socket);
}

// Gives -1 with errno set when this address cannot be reached, so that the caller can try the next
// one; it throws only when no socket can be made at all. The name must fit sun_path, which parse
// has checked.
int connected(const BusAddress &bus, Clock::time_point deadline) {
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    std::memcpy(address.sun_path, bus.socket.data(), bus.socket.size());
    // A path counts its terminating zero, while an abstract name is exactly as long as the length
    // says. So "/tmp/bus" adds 9 to the offset, and a zero byte followed by "bus" adds 4; one more
    // would name another abstract socket.
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + bus.socket.size() + (bus.socket.front() == '\0' ? 0 : 1));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        unreachable(std::strerror(errno));
    // A full backlog refuses a socket that does not block, rather than keep it waiting.
    while (connect(socket, reinterpret_cast<const sockaddr *>(&address), length) != 0) {
        if ((errno == EAGAIN || errno == EINTR) && Clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
            continue;
        }
        // close() may change errno, which the caller puts into its message.
        const int error = errno;
        close(socket);
        errno = error;
        return -1;
    }
    return socket;
}

void appendPlatformData(Wire::Body &body, const std::string &delivery) {
    const auto entry = [&](const char *key, std::string_view value) {
        body.openStructure();
        body.string(key);
        body.variantString(value);
    };
    for (const auto &[variable, key] : {std::pair{"XDG_ACTIVATION_TOKEN", BusNames::activationTokenKey},
                                        std::pair{"DESKTOP_STARTUP_ID", BusNames::startupIDKey}}) {
        // A D-Bus string must be valid UTF-8, so an unfit value is left out rather than allowed to
        // spoil the whole message.
        const char *value = std::getenv(variable);
        if (value && *value && isValidUTF8(value))
            entry(key, value);
    }
    if (!delivery.empty())
        entry(BusNames::deliveryKey, delivery);
}

// A list travels as one array of strings, "as", even when it is empty; otherwise each argument is
// a string of its own, so two of them give the signature "ss". The platform data comes last in
// either case.
Wire::Call messageFor(const Request &request) {
    Wire::Call call{.destination = BusNames::service,
                    .path = BusNames::objectPath,
                    .interface = request.interface,
                    .member = request.method,
                    .autoStart = false};
    Wire::Body &body = call.body;
    if (request.isList) {
        body.addType("as");
        // In the D-Bus format the elements of an array start at their own alignment: 4 bytes for
        // strings here, 8 for the dictionary entries below.
        body.array(4, [&] {
            for (const std::string &argument : request.arguments)
                body.string(argument);
        });
    } else {
        for (const std::string &argument : request.arguments) {
            body.addType("s");
            body.string(argument);
        }
    }
    if (request.takesPlatformData) {
        body.addType("a{sv}");
        body.array(8, [&] { appendPlatformData(body, request.delivery); });
    }
    return call;
}

// The EXTERNAL login takes the user ID as the hexadecimal form of its decimal text: 1000 is sent
// as "31303030".
std::string hex(const std::string &text) {
    constexpr char digits[] = "0123456789abcdef";
    std::string result;
    for (const unsigned char byte : text)
        result += {digits[byte >> 4], digits[byte & 15]};
    return result;
}

} // namespace

// Entries are separated by ';' and look like "transport:key=value,key=value". One that cannot be
// used is passed over with a note, and the first note becomes the error only when no entry is
// left.
std::vector<BusAddress> BusAddress::parse(std::string_view addresses, const char *runtimeFolder) {
    std::vector<BusAddress> usable;
    std::string reason;
    const auto note = [&](std::string why) {
        if (reason.empty())
            reason = std::move(why);
    };
    for (std::string_view rest = addresses; !rest.empty();) {
        const std::string_view entry = rest.substr(0, rest.find(';'));
        // The last entry has no separator behind it, so the length is capped: for "a:;b:" the
        // steps remove 3 bytes and then 2, not 3.
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        if (entry.empty())
            continue;
        const std::size_t colon = entry.find(':');
        if (colon == entry.npos || colon == 0) {
            note("DBUS_SESSION_BUS_ADDRESS is no bus address: " + printable(entry));
            continue;
        }
        const std::string_view transport = entry.substr(0, colon);
        BusAddress address;
        bool isSound = true;
        // Held back instead of noted at once, because another key of the same entry may still name
        // a socket.
        std::string folderOnly;
        for (std::string_view keys = entry.substr(colon + 1); !keys.empty() && isSound;) {
            const std::string_view pair = keys.substr(0, keys.find(','));
            keys.remove_prefix(std::min(keys.size(), pair.size() + 1));
            const std::size_t equals = pair.find('=');
            // Values are decoded only after the entry has been split, so an escaped ',' or ';' can
            // be part of one.
            const std::optional<std::string> value =
                equals == pair.npos ? std::nullopt : unescaped(pair.substr(equals + 1));
            if (!value) {
                note(equals == pair.npos ? "DBUS_SESSION_BUS_ADDRESS is no bus address: " + printable(entry)
                                         : "DBUS_SESSION_BUS_ADDRESS has a broken %-escape: " + printable(pair));
                isSound = false;
                continue;
            }
            const std::string_view key = pair.substr(0, equals);
            // A key that no branch knows is passed over, and the entry stays usable. When several
            // keys name a socket, the last one counts.
            if (key == "guid") {
                address.guid = *value;
            } else if (key == "path" && value->find('\0') != value->npos) {
                // The system would stop at it, and reach another socket.
                note("DBUS_SESSION_BUS_ADDRESS has a zero byte in its path: " + printable(pair));
                isSound = false;
            } else if (key == "path") {
                address.socket = *value;
            } else if (key == "abstract") {
                // A zero byte inside the name is no obstacle here, unlike in a path, because
                // abstract names are compared by length.
                address.socket = '\0' + *value;
            } else if (key == "runtime" && *value == "yes" && runtimeFolder && *runtimeFolder) {
                address.socket = std::string(runtimeFolder) + "/bus";
            } else if (key == "runtime") {
                folderOnly = "unix:runtime=yes needs XDG_RUNTIME_DIR";
            } else if (key == "dir" || key == "tmpdir") {
                folderOnly = "unix:" + std::string(key) + "= is where a bus listens, not where to reach one";
            }
        }
        if (!isSound)
            continue;
        if (transport != "unix") {
            note(
                "nadrix reaches it only through a local socket (unix:path=, unix:abstract= or unix:runtime=yes), not over " +
                printable(transport));
        } else if (address.socket.empty() || address.socket == std::string(1, '\0')) {
            note(folderOnly.empty() ? "its address names no socket: " + printable(entry) : folderOnly);
        } else if (address.socket.size() >= sizeof(sockaddr_un::sun_path) + (address.socket.front() == '\0')) {
            // With the 108 bytes that Linux gives sun_path, a path may have 107, which leaves room
            // for its terminating zero. An abstract name may fill all 108, its leading zero
            // included.
            note("its socket path is longer than " + std::to_string(sizeof(sockaddr_un::sun_path) - 1) +
                 " bytes: " + shownSocket(address.socket));
        } else {
            usable.push_back(std::move(address));
        }
    }
    if (usable.empty())
        unreachable(reason.empty() ? "DBUS_SESSION_BUS_ADDRESS is empty" : reason);
    return usable;
}

// The socket in the runtime folder is used only when DBUS_SESSION_BUS_ADDRESS is unset or empty.
// An address that is set but unusable is an error and does not fall back to it.
std::vector<BusAddress> BusAddress::ofSession() {
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const char *addresses = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (addresses && *addresses)
        return parse(addresses, runtime);
    if (!runtime || !*runtime)
        unreachable("no address is set");
    return parse("unix:runtime=yes", runtime);
}

Clock::duration Bus::limitOf(const Request &request) {
    return request.takesPlatformData ? actionTimeLimit : queryTimeLimit;
}

// The attempts at all addresses and the greeting share one m_busDeadline, so a slow first address
// leaves less time for the next. Nothing is sent yet: the first runUntil does that.
Bus::Bus(Clock::duration limit) : m_limit(limit), m_deadline(Clock::now() + limit) {
    m_busDeadline = Clock::now() + busTimeLimit;
    std::string failure;
    for (const BusAddress &address : BusAddress::ofSession()) {
        m_socket = connected(address, m_busDeadline);
        if (m_socket >= 0) {
            // Kept from the address that accepted, for authenticate to compare with what the
            // server says.
            m_guid = address.guid;
            break;
        }
        // When no address works, the first failure is the one reported.
        if (failure.empty())
            failure = "cannot reach the session bus at " + shownSocket(address.socket) + ": " + std::strerror(errno);
    }
    if (m_socket < 0)
        throw BusError(BusErrors::disconnected, failure);
    // Everything at once, without waiting for the bus to accept each step.
    m_output = std::string(1, '\0') + "AUTH EXTERNAL " + hex(std::to_string(geteuid())) + "\r\nBEGIN\r\n";
    // Hello has to be the first message after the login, and the queue keeps that order for
    // whatever is written later.
    m_hello = write(busCall("Hello"));
    // Makes an entry whose senderFrom is 0, so only the bus itself can answer.
    m_awaited[m_hello];
}

Bus::~Bus() {
    close(m_socket);
}

// Only queues the message, and gives the serial that its reply will carry. The time to send starts
// anew only if nothing was waiting, so a message behind a stuck one does not prolong the wait.
// Serials start at 1, which leaves 0 free to mean "none" in senderFrom.
std::uint32_t Bus::write(const Wire::Call &call) {
    // The greeting keeps its own limit.
    if (m_output.empty() && m_isGreeted)
        m_busDeadline = Clock::now() + busTimeLimit;
    m_output += Wire::call(call, ++m_serial);
    return m_serial;
}

void Bus::flush() {
    while (!m_output.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection that the bus has closed would end the
        // process with SIGPIPE instead of returning an error.
        const ssize_t count = ::send(m_socket, m_output.data(), m_output.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno == EINTR)
            continue;
        // The rest stays queued, and as long as there is some, runUntil polls for POLLOUT and
        // comes back here.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count < 0)
            throw BusError(BusErrors::disconnected,
                           std::string("cannot write to the session bus: ") + std::strerror(errno));
        m_output.erase(0, std::size_t(count));
    }
}

void Bus::readAvailable() {
    // Sixteen rounds of this size take at most 1 MiB in one call.
    char buffer[65536];
    // What was taken goes at once, however many messages it held.
    m_input.erase(0, std::exchange(m_taken, 0));
    // A bus that writes faster than this reads must not keep the deadlines from being looked at.
    for (int round = 0; round < 16; ++round) {
        const ssize_t count = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (count < 0)
            throw BusError(BusErrors::disconnected,
                           std::string("cannot read from the session bus: ") + std::strerror(errno));
        // What came before the end may say why.
        if (count == 0) {
            // Does not throw yet: runUntil first takes the messages that are complete and asks its
            // condition, so an answer that arrived just before the end still counts.
            m_isClosed = true;
            break;
        }
        m_input.append(buffer, std::size_t(count));
    }
    if (!m_authenticated)
        authenticate();
}

void Bus::authenticate() {
    const std::size_t end = m_input.find("\r\n");
    // Waits for more while the line is incomplete, not too long and the connection open. If the
    // bus closed without a byte, this returns too and runUntil reports the closing; a line cut off
    // by the closing is judged as it stands.
    if (end == m_input.npos && m_input.size() <= longestLoginLine && (!m_isClosed || m_input.empty()))
        return;
    // Without a line end this is the whole input, so a refusal is recognised even when it was cut
    // off.
    const std::string_view line = std::string_view(m_input).substr(0, end);
    if (line.starts_with("REJECTED"))
        throw BusError("org.freedesktop.DBus.Error.AuthFailed", "the session bus refused this user");
    if (end == m_input.npos || !line.starts_with("OK ")) {
        throw BusError(BusErrors::disconnected,
                       "the session bus answered the login with something that is not the bus protocol");
    }
    if (!m_guid.empty() && line.substr(3) != m_guid) {
        throw BusError(BusErrors::disconnected,
                       "the session bus is not the server that its address names: its guid differs");
    }
    // What follows the line already belongs to the messages and must stay. m_taken is still 0
    // here, as takeMessages does nothing before the login is done.
    m_input.erase(0, end + 2);
    m_authenticated = true;
}

// Takes every complete message out of the input and keeps only replies that someone awaits. Called
// on each turn of runUntil, also before the login is through.
void Bus::takeMessages() {
    if (!m_authenticated)
        return;
    for (;;) {
        std::optional<Wire::Message> message;
        try {
            // Wire::take shortens the view by what it took, and the difference is the new
            // position. With 300 bytes of input and 60 taken, a message of 100 leaves 140 unread,
            // so m_taken becomes 160. The bytes themselves are erased at the next read.
            std::string_view unread = std::string_view(m_input).substr(m_taken);
            message = Wire::take(unread);
            m_taken = m_input.size() - unread.size();
        } catch (const std::runtime_error &error) {
            // After a malformed message the start of the next one is unknown, so the connection
            // counts as lost.
            throw BusError(BusErrors::disconnected, error.what());
        }
        if (!message)
            return;
        if (message->type == Wire::Type::signal && message->sender == busName) {
            // The member is not looked at: any signal from the bus sets this.
            m_hasNews = true;
            continue;
        }
        if (message->type != Wire::Type::reply && message->type != Wire::Type::error)
            continue;
        const auto awaited = m_awaited.find(message->replySerial);
        // The first accepted reply stands; a second one with the same serial is dropped.
        if (awaited == m_awaited.end() || awaited->second.reply)
            continue;
        // A reply counts from whom the call went to, or from the bus when it could not get there.
        bool isFromAddressee = message->sender == busName;
        if (awaited->second.senderFrom) {
            // The owner is a unique name such as ":1.42", which is also what the bus writes as the
            // sender. If the owner is not known yet, or the bus answered that question with an
            // error, only the bus itself can answer. The map keeps `awaited` valid even if
            // operator[] adds an entry.
            const std::optional<Wire::Message> &owner = m_awaited[awaited->second.senderFrom].reply;
            isFromAddressee = isFromAddressee || (owner && owner->type == Wire::Type::reply &&
                                                  !message->sender.empty() && owner->firstString() == message->sender);
        }
        if (isFromAddressee)
            awaited->second.reply = std::move(message);
        if (isFromAddressee && awaited->first == m_hello) {
            m_isGreeted = true;
            // No runUntil waits for Hello in particular, so its answer is collected here, and an
            // error in it is thrown. This erases the entry, so `awaited` must not be used
            // afterwards.
            answerTo(m_hello);
        }
    }
}

// Gives false only when the caller's own `deadline` passes; the limits of the bus and of the
// connection throw. The condition is asked before any of them, so an answer that has already been
// read wins over a time that has just run out.
template <typename Condition>
bool Bus::runUntil(Condition isDone, Clock::time_point deadline) {
    for (;;) {
        takeMessages();
        if (isDone())
            return true;
        if (m_isClosed)
            throw BusError(BusErrors::disconnected, "the session bus closed the connection");
        const bool isGreeting = !m_isGreeted;
        const Clock::time_point now = Clock::now();
        // The short limit of the bus applies only during the greeting or while output is waiting.
        // Once the request is sent, a slow answer is bounded by `deadline` and m_deadline alone.
        if ((isGreeting || !m_output.empty()) && now >= m_busDeadline) {
            throw BusError(BusErrors::disconnected, isGreeting ? "the session bus did not answer within " +
                                                                     std::to_string(busTimeLimit.count()) + " seconds"
                                                               : "the session bus does not take the request");
        }
        if (now >= m_deadline) {
            throw BusError(BusErrors::noReply,
                           "no answer came within " +
                               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(m_limit).count()) +
                               " seconds");
        }
        if (now >= deadline)
            return false;
        // Sleeps no longer than the nearest limit that applies. The minimum with m_deadline also
        // keeps Clock::time_point::max(), which send passes, out of the subtraction below.
        const Clock::time_point until =
            std::min(isGreeting || !m_output.empty() ? std::min(deadline, m_busDeadline) : deadline, m_deadline);
        // Rounded up, because 0.4 ms rounded down to 0 would make poll return at once, over and
        // over, until the time is reached.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        // An idle socket can nearly always be written to, so asking for POLLOUT with nothing to
        // send would keep waking the loop.
        pollfd socket{.fd = m_socket, .events = short(POLLIN | (m_output.empty() ? 0 : POLLOUT)), .revents = 0};
        // The cap keeps the number within an int; a longer wait just takes another turn.
        const int ready = poll(&socket, 1, int(std::min<long long>(left, 60'000)));
        if (ready < 0 && errno != EINTR)
            throw BusError(BusErrors::disconnected,
                           std::string("cannot wait for the session bus: ") + std::strerror(errno));
        if (ready > 0 && (socket.revents & POLLOUT))
            flush();
        // A hangup or an error is left for recv to report. If it were ignored, poll would return
        // at once each time.
        if (ready > 0 && (socket.revents & (POLLIN | POLLHUP | POLLERR)))
            readAvailable();
    }
}

// Needs a reply to be there, and works once for each serial, since it moves the reply out and
// drops the entry. An error reply becomes a BusError that keeps its D-Bus name, by which callers
// tell the cases apart.
Wire::Message Bus::answerTo(std::uint32_t serial) {
    Wire::Message message = std::move(*m_awaited[serial].reply);
    m_awaited.erase(serial);
    if (message.type != Wire::Type::error)
        return message;
    // Nadrix gives a line for each link that failed.
    std::string text = harmless(message.firstString(), true);
    if (text.empty()) {
        text = message.errorName == BusNames::failedError
                   ? "Nadrix could not carry out the request"
                   : "the session bus answered with the error " + printable(message.errorName);
    }
    throw BusError(message.errorName, text);
}

// For methods of the bus itself: the entry's senderFrom stays 0, so a reply from any other sender
// is ignored. Silence is reported as a lost connection, not as noReply.
Wire::Message Bus::call(const Wire::Call &call, Clock::duration limit) {
    const std::uint32_t serial = write(call);
    m_awaited[serial];
    if (!runUntil([&] { return m_awaited[serial].reply.has_value(); }, Clock::now() + limit))
        throw BusError(BusErrors::disconnected,
                       "the session bus did not answer within " +
                           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) +
                           " seconds");
    return answerTo(serial);
}

std::string Bus::send(const Request &request) {
    // Asked together with the request, the bus's answer proves it alive and names who must answer.
    Wire::Call owner = busCall("GetNameOwner");
    owner.body.addType("s");
    owner.body.string(BusNames::service);
    // Must be written before the request: the bus handles messages in order, so the owner is known
    // by the time the request's reply has to be checked against it.
    const std::uint32_t ownerSerial = write(owner);
    const std::uint32_t serial = write(messageFor(request));
    m_awaited[ownerSerial];
    m_awaited[serial].senderFrom = ownerSerial;
    if (!runUntil([&] { return m_awaited[ownerSerial].reply.has_value(); }, Clock::now() + busTimeLimit))
        throw BusError(BusErrors::disconnected,
                       "the session bus did not answer within " + std::to_string(busTimeLimit.count()) + " seconds");
    // No deadline of its own, so this returns only with a reply; the limit of the connection ends
    // it by throwing.
    runUntil([&] { return m_awaited[serial].reply.has_value(); }, Clock::time_point::max());
    // Had to stay until now, as takeMessages looks up the permitted sender in it.
    m_awaited.erase(ownerSerial);
    return answerTo(serial).rendered();
}

bool Bus::hasOwner(const char *name) {
    Wire::Call question = busCall("NameHasOwner");
    question.body.addType("s");
    question.body.string(name);
    // A D-Bus boolean travels as a 32-bit number, 0 for false.
    return call(question, busTimeLimit).firstNumber() != 0;
}

bool Bus::acquire(const char *name) {
    constexpr std::uint32_t doNotQueue = 4, exists = 3;
    Wire::Call request = busCall("RequestName");
    request.body.addType("su");
    request.body.string(name);
    request.body.number(doNotQueue);
    // Becoming the owner and having been it already both count as success. With doNotQueue the bus
    // never puts this connection in line, so `exists` is the one answer that means no.
    return call(request, busTimeLimit).firstNumber() != exists;
}

bool Bus::startService(const char *name) {
    Wire::Call request = busCall("StartServiceByName");
    request.body.addType("su");
    request.body.string(name);
    request.body.number(0);
    try {
        call(request, startTimeLimit);
        return true;
    } catch (const BusError &error) {
        // An error that the bus itself sent, such as for a missing service file, means false. A
        // lost connection or a spent limit concerns later calls as well, so it goes on to the
        // caller.
        if (error.name == BusErrors::disconnected || isOutOfTime())
            throw;
        return false;
    }
}

// Queued without waiting, and sent by the next runUntil. A hasOwner called afterwards reaches the
// bus behind this rule, so a change after its answer is not missed.
void Bus::watchOwner(const char *name) {
    Wire::Call request = busCall("AddMatch");
    request.body.addType("s");
    request.body.string(std::string("type='signal',member='NameOwnerChanged',arg0='") + name + '\'');
    request.expectsReply = false;
    write(request);
}

// Clears the flag, so news ends one wait only. The caller is not told whether news came or the
// time ran out.
void Bus::waitForNews(int milliseconds) {
    // The news may have come in while a reply was awaited.
    runUntil([this] { return std::exchange(m_hasNews, false); },
             Clock::now() + std::chrono::milliseconds(milliseconds));
}
