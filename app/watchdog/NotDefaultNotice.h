#pragma once

#include "core/model/NadrixHandler.h"
#include "platform/notifications/NotificationCenter.h"

inline const QString fixItAction = "FixIt";

/// Tells that another application took over this handler. Its user info is the handler's URI.
NotificationRequest notDefaultNotice(const NadrixHandler &handler);
