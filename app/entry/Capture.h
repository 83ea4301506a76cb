#pragma once

#include "app/routing/OpenContext.h"
#include "platform/bus/Delivery.h"
#include "platform/log/Logger.h"

inline constexpr Logger appDelegateLogger{"AppDelegate"};

/// Notes in the request what rules ask about the moment of its delivery: held keys, pointer and sending application.
void capture(OpenContext &context, const Delivery &delivery);

bool isSentFromShareExtension(const Delivery &delivery);
