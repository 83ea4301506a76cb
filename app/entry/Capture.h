#pragma once

#include "app/routing/OpenContext.h"
#include "platform/bus/Delivery.h"
#include "platform/log/Logger.h"

inline constexpr Logger appDelegateLogger{"AppDelegate"};

/// Notes in the request what rules ask about the moment of its delivery: held keys, pointer and sending application.
void capture(OpenContext &context, const Delivery &delivery);

bool isSentFromShareExtension(const Delivery &delivery);
/// Whether the sender is a program of this installation, such as the picker or a widget. Its own executable counts,
/// not its parents', since Nadrix starts the user's programs too.
bool isSentFromOwnProgram(const Delivery &delivery);
/// Whether the sender is the host that browser extensions talk through.
bool isSentFromNativeHost(const Delivery &delivery);
