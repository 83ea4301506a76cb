#pragma once

#include "launcher/Request.h"
#include "launcher/Wire.h"

#include <chrono>
#include <map>
#include <stdexcept>

/// Error names of the bus that the command tells apart.
namespace BusErrors {
inline constexpr char noReply[] = "org.freedesktop.DBus.Error.NoReply";
inline constexpr char nameHasNoOwner[] = "org.freedesktop.DBus.Error.NameHasNoOwner";
inline constexpr char serviceUnknown[] = "org.freedesktop.DBus.Error.ServiceUnknown";
inline constexpr char disconnected[] = "org.freedesktop.DBus.Error.Disconnected";
} // namespace BusErrors

struct BusError : std::runtime_error {
    BusError(std::string name, const std::string &message) : std::runtime_error(message), name(std::move(name)) {}

    std::string name;
};

/// Where the session bus listens, read from its address.
struct BusAddress {
    /// A local socket; an abstract one starts with a zero byte.
    std::string socket;
    /// The server's identity when the address names one.
    std::string guid;

    /// The usable entries of DBUS_SESSION_BUS_ADDRESS, in their order. Throws a BusError that says why there is none.
    static std::vector<BusAddress> ofSession();
    static std::vector<BusAddress> parse(std::string_view addresses, const char *runtimeFolder);
};

/// A connection to the session bus, spoken over its socket: a library for it would cost every click more to load than
/// the whole call takes. Failures are thrown as BusError. No step waits longer than its own limit, nor past the limit
/// of the whole connection, and no write blocks.
class Bus {
public:
    using Clock = std::chrono::steady_clock;

    /// How long the command may wait for Nadrix to carry out the request, all told.
    static Clock::duration limitOf(const Request &request);

    /// Once `limit` has passed, every wait throws a BusError named noReply.
    explicit Bus(Clock::duration limit);
    Bus(const Bus &) = delete;
    ~Bus();

    /// Calls the running Nadrix without starting it, and gives the answer as lines of tab-separated fields.
    std::string send(const Request &request);
    /// Whether the limit will have passed `within` from now.
    bool isOutOfTime(Clock::duration within = {}) const { return Clock::now() + within >= m_deadline; }

    bool hasOwner(const char *name);
    /// False when another process has the name.
    bool acquire(const char *name);
    /// Has the bus start a service from its service file; false when it could not.
    bool startService(const char *name);
    void watchOwner(const char *name);
    /// Returns when a watched name has changed hands, or the time is up.
    void waitForNews(int milliseconds);

private:
    struct Awaited {
        /// Whose reply names the one that may answer besides the bus; 0 when only the bus may.
        std::uint32_t senderFrom = 0;
        std::optional<Wire::Message> reply;
    };

    Wire::Message call(const Wire::Call &call, Clock::duration limit);
    std::uint32_t write(const Wire::Call &call);
    /// Waits until `isDone` holds, reading and writing as the socket allows; throws once `deadline` or a limit of the
    /// bus itself has passed.
    template <typename Condition>
    bool runUntil(Condition isDone, Clock::time_point deadline);
    void readAvailable();
    void flush();
    void takeMessages();
    void authenticate();
    Wire::Message answerTo(std::uint32_t serial);

    Clock::duration m_limit;
    Clock::time_point m_deadline;
    int m_socket = -1;
    std::string m_guid;
    std::uint32_t m_serial = 0;
    std::string m_input;
    /// How much of the input has been taken as messages.
    std::size_t m_taken = 0;
    std::string m_output;
    /// The greeting and every write must be done by then.
    Clock::time_point m_busDeadline;
    std::uint32_t m_hello = 0;
    bool m_authenticated = false;
    bool m_isGreeted = false;
    bool m_isClosed = false;
    std::map<std::uint32_t, Awaited> m_awaited;
    /// A signal that came in while a reply was awaited.
    bool m_hasNews = false;
};
