#pragma once

#include "platform/text/Error.h"

/// Runs the one task on standard input and writes its result to standard output.
class App {
public:
    using AppError = Error;

    /// When it throws, there is no result.
    void run() const;
};
