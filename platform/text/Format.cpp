/*
 * Copies a format from left to right and puts each argument's text, or what the renderer makes of
 * it, in place of its placeholder. Inserted text goes straight to the result and is not searched
 * again.
 */
#include "platform/text/Format.h"

#include <QRegularExpression>

QString formatted(const QString &format, FormatArguments arguments, const FormatRenderer &render) {
    // Without arguments nothing is scanned, so even "%%" stays as it is.
    if (arguments.size() == 0)
        return format;

    static const QRegularExpression placeholder(R"(%%|%(?:([1-9])\$)?(?:\{([^}]*)\})?l{0,2}[@sduf])");
    QString result;
    qsizetype copied = 0;
    size_t next = 0;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(format)) {
        result += format.mid(copied, match.capturedStart() - copied);
        copied = match.capturedEnd();
        if (match.capturedView() == u"%%") {
            result += '%';
            continue;
        }
        // Positions count from 1 and leave `next` alone: in "%2$@ %@" the first takes argument 1
        // and the second argument 0.
        const size_t index = match.hasCaptured(1) ? match.capturedView(1).toUInt() - 1 : next++;
        // A placeholder that has no argument vanishes from the text.
        if (index >= arguments.size())
            continue;
        const FormatArgument &argument = std::data(arguments)[index];
        result += render ? render(argument, match.capturedView(2)) : argument.text;
    }
    return result + format.mid(copied);
}
