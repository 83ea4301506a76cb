#pragma once

#include "platform/text/Error.h"

#include <functional>

namespace Workspace {

/// Hands a link or a file URL to the default application for it, without waiting.
void openURL(const QString &url, const std::function<void(const Error &)> &onFailure);

} // namespace Workspace
