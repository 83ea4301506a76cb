#pragma once

#include "launcher/Request.h"
#include "launcher/Wire.h"

#include <stdexcept>

/// Error names of the bus that the command tells apart.
namespace BusErrors {
inline constexpr char noReply[] = "org.freedesktop.DBus.Error.NoReply";
inline constexpr char nameHasNoOwner[] = "org.freedesktop.DBus.Error.NameHasNoOwner";
inline constexpr char serviceUnknown[] = "org.freedesktop.DBus.Error.ServiceUnknown";
} // namespace BusErrors

struct BusError : std::runtime_error {
    BusError(std::string name, const std::string &message) : std::runtime_error(message), name(std::move(name)) {}

    std::string name;
};

/// A connection to the session bus, spoken over its socket: a library for it would cost every click more to load than
/// the whole call takes. Failures are thrown as BusError.
class Bus {
public:
    Bus();
    Bus(const Bus &) = delete;
    ~Bus();

    /// Calls the running Nadrix without starting it, and gives the answer as lines of tab-separated fields.
    std::string send(const Request &request);

    bool hasOwner(const char *name);
    /// False when another process has the name.
    bool acquire(const char *name);
    /// Has the bus start a service from its service file; false when it could not.
    bool startService(const char *name);
    void watchOwner(const char *name);
    /// Returns when a watched name has changed hands, or the time is up.
    void waitForNews(int milliseconds);

private:
    Wire::Message call(Wire::Call call);
    std::uint32_t write(const Wire::Call &call);
    /// Reads what has arrived, waiting at most this long for more. False when nothing came.
    bool receive(int milliseconds);

    int m_socket = -1;
    std::uint32_t m_serial = 0;
    std::string m_input;
    bool m_authenticated = false;
    /// A signal that came in while a reply was awaited.
    bool m_hasNews = false;
};
