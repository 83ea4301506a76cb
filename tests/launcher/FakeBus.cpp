/*
 * Plays the bus's side of a connection on a thread of its own: a login in lines of text, then
 * calls in binary, each recorded and answered as the Behaviour says. Calls are parsed by
 * Wire::take, while the replies are put together here byte by byte. The constructor binds and
 * listens before it starts the thread, so a client may connect as soon as the constructor returns.
 * The destructor sets m_stopping and joins; the waits in between are short polls so that the flag
 * is noticed. The recorded calls are shared with the test's thread under m_mutex.
 */
#include "tests/launcher/FakeBus.h"

#include "platform/bus/BusNames.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Copies the number as it lies in memory and adds no padding, so the caller must already be at a
// multiple of four.
void appendNumber(std::string &bytes, std::uint32_t value) {
    bytes.append(reinterpret_cast<const char *>(&value), 4);
}

// Rounds the length up: 13 bytes at alignment 8 become (13 + 7) / 8 * 8 = 16, and 16 stay 16.
// Positions count from the start of the string, which holds for header fields because they begin
// at byte 16 of a message.
void pad(std::string &bytes, std::size_t alignment) {
    bytes.resize((bytes.size() + alignment - 1) / alignment * alignment, '\0');
}

void field(std::string &bytes, char code, char type, const std::string &value) {
    pad(bytes, 8);
    // A header field is its code followed by a variant, whose own signature is a length of one,
    // the type and a zero. These four bytes after an 8-byte boundary leave a number correctly
    // aligned.
    bytes += {code, '\1', type, '\0'};
    if (type == 'u') {
        appendNumber(bytes, std::stoul(value));
        return;
    }
    // A signature has a length of one byte, a string one of four. Neither length counts the
    // closing zero.
    if (type == 'g') {
        bytes += char(value.size());
    } else {
        pad(bytes, 4);
        appendNumber(bytes, std::uint32_t(value.size()));
    }
    bytes += value;
    bytes += '\0';
}

/// Waits up to a tenth of a second for the socket; false when it has nothing.
bool ready(int socket, short events) {
    pollfd descriptor{.fd = socket, .events = events, .revents = 0};
    return poll(&descriptor, 1, 100) > 0;
}

} // namespace

FakeBus::FakeBus(Behaviour behaviour, std::string socketPath) : m_behaviour(std::move(behaviour)), m_path(socketPath) {
    if (m_path.empty())
        m_path = QDir::temp()
                     .filePath("fake-bus-" + QString::number(getpid()) + '-' + QString::number(qintptr(this)))
                     .toStdString();
    // A socket file left at this path would make bind fail.
    unlink(m_path.c_str());
    m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // One byte less than the array is copied at most, so the zeroed array still ends the path.
    std::memcpy(address.sun_path, m_path.data(), std::min(m_path.size(), sizeof address.sun_path - 1));
    if (bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || listen(m_listener, 4))
        throw std::runtime_error("cannot listen at " + m_path);
    m_thread = std::thread([this] {
        while (!m_stopping) {
            // A plain accept would block without end when no client comes, and the destructor's
            // join with it.
            if (!ready(m_listener, POLLIN))
                continue;
            if (const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC); connection >= 0) {
                serve(connection);
                close(connection);
            }
        }
    });
}

FakeBus::~FakeBus() {
    // The flag comes first so that the thread can end, and the socket is closed only once no
    // thread polls it.
    m_stopping = true;
    m_thread.join();
    close(m_listener);
    unlink(m_path.c_str());
}

std::vector<std::string> FakeBus::calls() const {
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

std::string FakeBus::string(const std::string &text) {
    std::string bytes;
    appendNumber(bytes, std::uint32_t(text.size()));
    return bytes + text + '\0';
}

std::string FakeBus::message(Wire::Type type, std::uint32_t replySerial, const std::string &sender,
                             const std::string &signature, const std::string &body, const std::string &errorName) {
    // Counted up before use, so the first message has serial 101. The protocol does not allow 0.
    static std::uint32_t serial = 100;
    std::string fields;
    field(fields, 5, 'u', std::to_string(replySerial));
    field(fields, 7, 's', sender);
    if (!signature.empty())
        field(fields, 8, 'g', signature);
    if (!errorName.empty())
        field(fields, 4, 's', errorName);
    std::string bytes{'l', char(type), '\0', '\1'};
    appendNumber(bytes, std::uint32_t(body.size()));
    appendNumber(bytes, ++serial);
    // The length of the fields leaves out the padding behind them, though the body starts only
    // after it, at a multiple of 8.
    appendNumber(bytes, std::uint32_t(fields.size()));
    bytes += fields;
    pad(bytes, 8);
    return bytes + body;
}

// Returns when the client leaves, when a send fails or when the bus stops; the caller closes the
// connection. A second client waits in the listener's queue until then.
void FakeBus::serve(int connection) {
    std::string input;
    const auto receive = [&] {
        char buffer[65536];
        while (!m_stopping) {
            if (!ready(connection, POLLIN))
                continue;
            const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0)
                return false;
            input.append(buffer, std::size_t(count));
            return true;
        }
        return false;
    };
    const auto sendAll = [&](const std::string &bytes) {
        for (std::size_t sent = 0; sent < bytes.size() && !m_stopping;) {
            if (!ready(connection, POLLOUT))
                continue;
            // A socket may take only part of the bytes, so the rest is sent in the next round.
            // Without MSG_NOSIGNAL a client that has left would end the whole test program with
            // SIGPIPE.
            const ssize_t count = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return false;
            sent += std::size_t(count);
        }
        return true;
    };

    while (input.find("\r\n") == std::string::npos)
        if (!receive())
            return;
    switch (m_behaviour.login) {
    case Login::ok:
        sendAll("OK " + m_behaviour.guid + "\r\n");
        break;
    case Login::endless:
        while (sendAll(std::string(4096, 'O'))) {
        }
        return;
    case Login::garbage:
        sendAll("\x1b[31m\xff\x01garbage\r\n");
        return;
    case Login::rejected:
        sendAll("REJECTED EXTERNAL\r\n");
        return;
    }
    while (input.find("BEGIN\r\n") == std::string::npos)
        if (!receive())
            return;
    // Drops the login and the 7 bytes of its last line. Calls that arrived in the same read stay
    // in the input.
    input.erase(0, input.find("BEGIN\r\n") + 7);

    const auto take = [&] {
        std::string_view unread = input;
        std::optional<Wire::Message> message = Wire::take(unread);
        input.erase(0, input.size() - unread.size());
        return message;
    };
    for (;;) {
        std::optional<Wire::Message> call;
        while (!(call = take())) {
            // Calls that came in together with BEGIN are still served. After them the connection
            // stays open, but nothing more is read from it.
            if (!m_behaviour.reads) {
                while (!m_stopping)
                    usleep(10'000);
                return;
            }
            if (!receive())
                return;
        }
        {
            // Recorded before it is answered, so a test that has the reply also finds the call in
            // calls(), and calls left without an answer are listed too.
            const std::lock_guard lock(m_mutex);
            m_calls.push_back(call->member);
        }
        if (call->member != "Hello" && !m_behaviour.answers)
            continue;
        constexpr char bus[] = "org.freedesktop.DBus";
        // Stays empty when the nadrix function chooses silence; the loop then goes on to the next
        // call. The boolean of NameHasOwner takes four bytes on the wire, so one byte of 0 or 1 is
        // followed by three zeros.
        std::optional<std::string> answer;
        if (call->member == "Hello")
            answer = message(Wire::Type::reply, call->serial, bus, "s", string(":1.9"));
        else if (call->member == "GetNameOwner")
            answer = message(Wire::Type::reply, call->serial, bus, "s", string(nadrixName));
        else if (call->member == "NameHasOwner")
            answer = message(Wire::Type::reply, call->serial, bus, "b",
                             std::string(1, m_behaviour.hasNadrix || call->firstString() != BusNames::service) +
                                 std::string(3, '\0'));
        else if (call->member == "StartServiceByName")
            answer = message(Wire::Type::reply, call->serial, bus, "u", std::string("\1\0\0\0", 4));
        else if (m_behaviour.nadrix)
            answer = m_behaviour.nadrix(*call);
        else
            answer = message(Wire::Type::reply, call->serial, nadrixName);
        if (answer && !sendAll(*answer))
            return;
    }
}
