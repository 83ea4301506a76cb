#pragma once

#include "app/routing/OpenContext.h"
#include "platform/bus/Delivery.h"
#include "platform/log/Logger.h"

inline constexpr Logger appDelegateLogger{"AppDelegate"};

/// The process on whose behalf a request came, found once for each delivery.
struct RequestSender {
    /// Whether the bus named the process that called it.
    bool hasCaller = false;
    /// 0 when there is none, it has ended, or it cannot be traced.
    qint64 processID = 0;
    /// When the bus last saw the caller's connection.
    std::chrono::nanoseconds callerSeen{};

    static RequestSender of(const Delivery &delivery);

    /// Empty unless the process could be held still while it was read, and sees the files as Nadrix does. Read on
    /// first use, since only command links ask, and before the delivery's first wait.
    const QString &executable() const;
    bool isShareExtension() const;
    /// A program of this installation, such as the picker or a widget. Its own executable counts, not its parents',
    /// since Nadrix starts the user's programs too.
    bool isOwnProgram() const;
    /// The host that browser extensions talk through.
    bool isNativeHost() const;

private:
    mutable std::optional<QString> m_executable;
};

/// Notes in the request what rules ask about the moment of its delivery: held keys, pointer and sending application.
void capture(OpenContext &context, const Delivery &delivery, const RequestSender &sender);
