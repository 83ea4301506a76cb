#pragma once

#include "launcher/Request.h"

#include <dbus/dbus.h>

#include <memory>

struct BusError : std::runtime_error {
    BusError(std::string name, const std::string &message) : std::runtime_error(message), name(std::move(name)) {}

    std::string name;
};

/// A connection to the session bus. Failures are thrown as BusError.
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
    DBusConnection *m_connection;
};
