// The `nadrix` command reading a flood of stray messages before its answer: four times the flood, against one.
#include "bench/harness/Timing.h"
#include "platform/bundle/Bundle.h"
#include "tests/launcher/FakeBus.h"

#include <memory>

namespace {

/// What it costs a message, for a bus that sends `count` replies to calls nobody made before it answers.
Measurement flooded(int count) {
    std::string bytes;
    for (int serial = 0; serial < count; ++serial)
        bytes += FakeBus::message(Wire::Type::reply, 1'000'000 + serial, ":1.8");
    const auto bus = std::make_shared<FakeBus>(FakeBus::Behaviour{.nadrix = [bytes](const Wire::Message &call) {
        return std::optional(bytes + FakeBus::message(Wire::Type::reply, call.serial, FakeBus::nadrixName, "s",
                                                      FakeBus::string("Work")));
    }});
    return [bus, count] {
        const Duration took =
            timeOfProgram({"env", QString::fromStdString("DBUS_SESSION_BUS_ADDRESS=" + bus->address()),
                           Bundle::prefixPath("bin/nadrix"), "--focus-hints"});
        return Amount(took.count() * 1000 / count, "µs a message");
    };
}

const Registration
    registration({.name = "bus-stray-messages",
                  .limit = 1.5,
                  .prepare = [] { return Sides{.subject = flooded(400'000), .baseline = flooded(100'000)}; },
                  .runs = 21});

} // namespace
