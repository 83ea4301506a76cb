#pragma once

#include <QString>

/// The user's base directories: https://specifications.freedesktop.org/basedir-spec/latest/
namespace UserFolders {

QString config();
QString data();

} // namespace UserFolders
