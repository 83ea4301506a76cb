#include "launcher/Bus.h"

#include "launcher/Links.h"
#include "platform/bus/BusNames.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

/// Generous: an action may run a script, and the machine may be busy.
constexpr int replyTimeLimit = 120'000;
constexpr char disconnected[] = "org.freedesktop.DBus.Error.Disconnected";

using Clock = std::chrono::steady_clock;

Wire::Call busCall(const char *member) {
    return {.destination = "org.freedesktop.DBus",
            .path = "/org/freedesktop/DBus",
            .interface = "org.freedesktop.DBus",
            .member = member};
}

std::string unescaped(std::string_view value) {
    std::string result;
    for (std::size_t index = 0; index < value.size(); ++index) {
        if (value[index] == '%' && index + 2 < value.size()) {
            result += char(std::stoi(std::string(value.substr(index + 1, 2)), nullptr, 16));
            index += 2;
        } else {
            result += value[index];
        }
    }
    return result;
}

/// The local sockets among the bus's addresses, in their order; an abstract one starts with a zero byte.
std::vector<std::string> socketPaths() {
    const char *addresses = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::vector<std::string> paths;
    if (!addresses || !*addresses) {
        if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
            paths.push_back(std::string(runtime) + "/bus");
        return paths;
    }
    std::string_view rest = addresses;
    while (!rest.empty()) {
        const std::string_view address = rest.substr(0, rest.find(';'));
        rest.remove_prefix(std::min(rest.size(), address.size() + 1));
        if (!address.starts_with("unix:"))
            continue;
        for (std::string_view keys = address.substr(5); !keys.empty();) {
            const std::string_view pair = keys.substr(0, keys.find(','));
            keys.remove_prefix(std::min(keys.size(), pair.size() + 1));
            if (pair.starts_with("path="))
                paths.push_back(unescaped(pair.substr(5)));
            else if (pair.starts_with("abstract="))
                paths.push_back('\0' + unescaped(pair.substr(9)));
        }
    }
    return paths;
}

int connected(const std::vector<std::string> &paths) {
    for (const std::string &path : paths) {
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
        if (path.size() >= sizeof(address.sun_path))
            continue;
        std::memcpy(address.sun_path, path.data(), path.size());
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + (path.front() == '\0' ? 0 : 1));
        if (socket >= 0 && connect(socket, reinterpret_cast<const sockaddr *>(&address), length) == 0)
            return socket;
        if (socket >= 0)
            close(socket);
    }
    return -1;
}

void appendPlatformData(Wire::Body &body) {
    for (const auto &[variable, key] : {std::pair{"XDG_ACTIVATION_TOKEN", BusNames::activationTokenKey},
                                        std::pair{"DESKTOP_STARTUP_ID", BusNames::startupIDKey}}) {
        const char *value = std::getenv(variable);
        if (!value || !*value || !isValidUTF8(value))
            continue;
        body.openStructure();
        body.string(key);
        body.variantString(value);
    }
}

Wire::Call messageFor(const Request &request) {
    Wire::Call call{.destination = BusNames::service,
                    .path = BusNames::objectPath,
                    .interface = request.interface,
                    .member = request.method,
                    .autoStart = false};
    Wire::Body &body = call.body;
    if (request.isList) {
        body.addType("as");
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
        body.array(8, [&] { appendPlatformData(body); });
    }
    return call;
}

std::string hex(const std::string &text) {
    constexpr char digits[] = "0123456789abcdef";
    std::string result;
    for (const unsigned char byte : text)
        result += {digits[byte >> 4], digits[byte & 15]};
    return result;
}

void writeAll(int socket, const std::string &bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::send(socket, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR)
            throw BusError(disconnected, std::string("cannot write to the session bus: ") + std::strerror(errno));
        written += std::size_t(std::max<ssize_t>(count, 0));
    }
}

} // namespace

Bus::Bus() {
    m_socket = connected(socketPaths());
    if (m_socket < 0) {
        const char *reason = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::strerror(errno) : "no address is set";
        throw BusError(disconnected, std::string("cannot reach the session bus: ") + reason);
    }
    // Everything at once, without waiting for the bus to accept each step.
    const std::string greeting = std::string(1, '\0') + "AUTH EXTERNAL " + hex(std::to_string(geteuid())) +
                                 "\r\nBEGIN\r\n" + Wire::call(busCall("Hello"), ++m_serial);
    try {
        writeAll(m_socket, greeting);
    } catch (const BusError &) {
        close(m_socket);
        throw;
    }
}

Bus::~Bus() {
    close(m_socket);
}

std::uint32_t Bus::write(const Wire::Call &call) {
    writeAll(m_socket, Wire::call(call, ++m_serial));
    return m_serial;
}

bool Bus::receive(int milliseconds) {
    pollfd socket{.fd = m_socket, .events = POLLIN, .revents = 0};
    int ready;
    while ((ready = poll(&socket, 1, milliseconds)) < 0 && errno == EINTR) {
    }
    if (ready <= 0)
        return false;
    char buffer[65536];
    ssize_t count;
    while ((count = recv(m_socket, buffer, sizeof buffer, 0)) < 0 && errno == EINTR) {
    }
    if (count <= 0)
        throw BusError(disconnected, "the session bus closed the connection");
    m_input.append(buffer, std::size_t(count));
    if (!m_authenticated) {
        const std::size_t end = m_input.find("\r\n");
        if (end == m_input.npos)
            return true;
        if (!m_input.starts_with("OK "))
            throw BusError("org.freedesktop.DBus.Error.AuthFailed",
                           "the session bus refused this user: " + m_input.substr(0, end));
        m_input.erase(0, end + 2);
        m_authenticated = true;
    }
    return true;
}

Wire::Message Bus::call(Wire::Call call) {
    const std::uint32_t serial = write(call);
    const auto deadline = Clock::now() + std::chrono::milliseconds(replyTimeLimit);
    for (;;) {
        while (m_authenticated) {
            std::optional<Wire::Message> message;
            try {
                message = Wire::take(m_input);
            } catch (const std::runtime_error &error) {
                throw BusError(disconnected, error.what());
            }
            if (!message)
                break;
            if (message->type == Wire::Type::signal)
                m_hasNews = true;
            else if (message->replySerial == serial && message->type == Wire::Type::error)
                throw BusError(message->errorName, message->firstString());
            else if (message->replySerial == serial)
                return *message;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !receive(int(left)))
            throw BusError(BusErrors::noReply, "no answer came in time");
    }
}

std::string Bus::send(const Request &request) {
    return call(messageFor(request)).rendered();
}

bool Bus::hasOwner(const char *name) {
    Wire::Call question = busCall("NameHasOwner");
    question.body.addType("s");
    question.body.string(name);
    return call(std::move(question)).firstNumber() != 0;
}

bool Bus::acquire(const char *name) {
    constexpr std::uint32_t doNotQueue = 4, exists = 3;
    Wire::Call request = busCall("RequestName");
    request.body.addType("su");
    request.body.string(name);
    request.body.number(doNotQueue);
    return call(std::move(request)).firstNumber() != exists;
}

bool Bus::startService(const char *name) {
    Wire::Call request = busCall("StartServiceByName");
    request.body.addType("su");
    request.body.string(name);
    request.body.number(0);
    try {
        call(std::move(request));
        return true;
    } catch (const BusError &) {
        return false;
    }
}

void Bus::watchOwner(const char *name) {
    Wire::Call request = busCall("AddMatch");
    request.body.addType("s");
    request.body.string(std::string("type='signal',member='NameOwnerChanged',arg0='") + name + '\'');
    request.expectsReply = false;
    write(request);
}

void Bus::waitForNews(int milliseconds) {
    // The news may have come in while a reply was awaited.
    if (std::exchange(m_hasNews, false))
        return;
    if (m_input.empty())
        receive(milliseconds);
    while (m_authenticated && Wire::take(m_input)) {
    }
}
