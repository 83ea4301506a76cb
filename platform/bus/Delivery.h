#pragma once

#include "platform/display/DisplayServer.h"

#include <QString>

#include <chrono>
#include <optional>

/// What is known about the arrival of a request.
struct Delivery {
    /// The process that called the bus. It waits for the answer, so look at it before returning.
    std::optional<qint64> caller;
    /// When the bus last knew the caller to be connected, on CLOCK_BOOTTIME: a process that started later is not it.
    std::chrono::nanoseconds callerSeen{};
    /// Lets the application that is opened come to the front.
    QString activationToken;
    /// Keys and pointer as the request came in; none when the bus was not the way.
    std::optional<InputState> input;
    /// The command's name for its request, which it keeps when it sends the request again; empty when there is none.
    QString name;
};
