#pragma once

#include <stdexcept>
#include <string>
#include <vector>

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One call to the running Nadrix.
struct Request {
    const char *interface;
    std::string method;
    /// Valid UTF-8, as the bus demands.
    std::vector<std::string> arguments;
    /// Whether the arguments travel as one array.
    bool isList = false;
    bool takesPlatformData = true;
    /// Whether a Nadrix that is not running is started for it.
    bool startsNadrix = true;
    /// The same in a request sent again, so that Nadrix opens no link of it twice.
    std::string delivery;

    /// Reads a command line without the program's name. Throws a UsageError.
    static Request parse(const std::vector<std::string> &words);
};
