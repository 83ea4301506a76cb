/*
 * Lets toLongLong() judge the range and a pattern the form, so " 12" fails although Qt would read
 * it.
 */
#include "platform/text/Numbers.h"

#include <QRegularExpression>

std::optional<qint64> decimalInteger(const QString &text) {
    static const QRegularExpression form("^[+-]?[0-9]+$");
    bool fits = false;
    const qint64 value = text.toLongLong(&fits);
    return fits && form.match(text).hasMatch() ? std::optional(value) : std::nullopt;
}
