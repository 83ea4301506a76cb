#pragma once

#include "platform/text/Error.h"

#include <QString>

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>

/// A value for a placeholder: text, a number, or an exception, which stands for its description.
struct FormatArgument {
    FormatArgument(QString value) : text(std::move(value)) {}
    FormatArgument(const char *value) : text(value) {}
    FormatArgument(const std::exception &error)
        : text(localizedDescription(error)), publicText(publicDescription(error)) {}
    template <typename Number>
    requires std::is_arithmetic_v<Number> FormatArgument(Number value) : text(QString::number(value)), isNumber(true) {}

    QString text;
    /// What may be shown where only public text goes, when that is less than `text`.
    std::optional<QString> publicText;
    bool isNumber = false;
};

using FormatArguments = std::initializer_list<FormatArgument>;

/// Gives the text for an argument; `marker` is what stands between the braces of "%{public}s".
using FormatRenderer = std::function<QString(const FormatArgument &argument, QStringView marker)>;

/// Fills "%@", "%s", "%d", "%lld" and their kin in order, or by position ("%2$@"). Unlike chained QString::arg() it
/// never reads a value again, so the "%20" of a link stays what it is.
QString formatted(const QString &format, FormatArguments arguments, const FormatRenderer &render = {});
