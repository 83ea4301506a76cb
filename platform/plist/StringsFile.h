#pragma once

#include <QHash>
#include <QString>

#include <optional>

using StringTable = QHash<QString, QString>;

/// Reads a ".strings" file: `"key" = "value";` pairs in UTF-8 or UTF-16, or a binary or XML property list. None for a
/// property list that is not a dictionary of texts. Throws an Error when the file cannot be read or parsed.
std::optional<StringTable> readStringsFile(const QString &path);
