#pragma once

#include <QString>

#include <optional>

/// A decimal integer with an optional sign and nothing around it, that fits 64 bits. Qt's own reading also takes
/// blanks around the digits.
std::optional<qint64> decimalInteger(const QString &text);
