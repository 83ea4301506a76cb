#pragma once

#include "launcher/Wire.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

/// A session bus that speaks as told, so that the command meets one that misbehaves. It serves one connection at a
/// time on a socket of its own.
class FakeBus {
public:
    enum class Login { ok, endless, garbage, rejected };

    struct Behaviour {
        Login login = Login::ok;
        std::string guid = "0123456789abcdef0123456789abcdef";
        /// Whether it reads on after the greeting.
        bool reads = true;
        /// Whether it answers anything but Hello.
        bool answers = true;
        /// Whether Nadrix is on the bus when asked; a service started for the command never comes.
        bool hasNadrix = true;
        /// The bytes it sends for a call to Nadrix; none for silence. By default, an empty reply from Nadrix.
        std::function<std::optional<std::string>(const Wire::Message &call)> nadrix;
    };

    explicit FakeBus(Behaviour behaviour, std::string socketPath = {});
    FakeBus(const FakeBus &) = delete;
    ~FakeBus();

    std::string address() const { return "unix:path=" + m_path; }
    /// The members of the calls it was sent, in order.
    std::vector<std::string> calls() const;

    /// A message of the bus's protocol in this machine's byte order.
    static std::string message(Wire::Type type, std::uint32_t replySerial, const std::string &sender,
                               const std::string &signature = {}, const std::string &body = {},
                               const std::string &errorName = {});
    /// A string value as a body carries it.
    static std::string string(const std::string &text);
    static constexpr char nadrixName[] = ":1.7";

private:
    void serve(int connection);

    Behaviour m_behaviour;
    std::string m_path;
    int m_listener = -1;
    std::atomic<bool> m_stopping = false;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::thread m_thread;
};
