#pragma once

#include "platform/display/DisplayServer.h"

#include <QString>

#include <optional>

/// What is known about the arrival of a request.
struct Delivery {
    /// The process that called the bus. It waits for the answer, so look at it before returning.
    std::optional<qint64> caller;
    /// Lets the application that is opened come to the front.
    QString activationToken;
    /// Keys and pointer as the request came in; none when the bus was not the way.
    std::optional<InputState> input;
};
