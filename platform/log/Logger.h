#pragma once

#include "platform/log/LogStore.h"
#include "platform/text/Format.h"

/// Writes to the log under one category.
///
/// Text is private unless its placeholder says otherwise: "%{public}s" shows it, "%{sensitive,mask.hash}s" shows a
/// hash that is equal for equal values within one process, and a bare "%s" hides it. Numbers are public.
class Logger {
public:
    /// Without a subsystem, the bundle identifier is used.
    explicit constexpr Logger(const char *category, const char *subsystem = nullptr)
        : m_category(category), m_subsystem(subsystem) {}

    template <typename... Arguments>
    void debug(const char *format, const Arguments &...arguments) const {
        log(LogLevel::debug, format, {arguments...});
    }
    template <typename... Arguments>
    void info(const char *format, const Arguments &...arguments) const {
        log(LogLevel::info, format, {arguments...});
    }
    template <typename... Arguments>
    void error(const char *format, const Arguments &...arguments) const {
        log(LogLevel::error, format, {arguments...});
    }
    template <typename... Arguments>
    void fault(const char *format, const Arguments &...arguments) const {
        log(LogLevel::fault, format, {arguments...});
    }

    void log(LogLevel level, const char *format, FormatArguments arguments) const;

private:
    const char *m_category;
    const char *m_subsystem;
};

/// For code that has no category of its own.
inline constexpr Logger applicationLogger{"Application"};
