#pragma once

#include "platform/workspace/ContentType.h"

#include <QIcon>

/// Icons from the desktop's theme. They are never null: what the theme lacks gets a plain tile.
namespace Icons {

/// For a desktop entry or a plain executable.
QIcon forApplication(const QString &path);
QIcon forContentType(const ContentType &type);

} // namespace Icons
