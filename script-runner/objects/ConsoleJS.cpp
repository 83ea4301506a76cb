/*
 * Collects what a script logs, one line per call, for the caller to fetch after the run.
 */
#include "script-runner/objects/ConsoleJS.h"

const NativeClass &ConsoleJS::nativeClass() const {
    static const NativeClass members{.name = "console", .methods = {{"log", exported<ConsoleJS>(&ConsoleJS::log)}}};
    return members;
}

void ConsoleJS::log(const NativeArguments &arguments) {
    // Takes the first argument only; a call without one logs "undefined".
    m_result += arguments.string() + '\n';
}

QString ConsoleJS::text() const {
    // Spaces and inner breaks stay: logging "\na" and then "b" gives "a\nb".
    constexpr QStringView newlines = u"\n\v\f\r\u0085\u2028\u2029";
    QStringView text = m_result;
    while (!text.isEmpty() && newlines.contains(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && newlines.contains(text.back()))
        text.chop(1);
    return text.toString();
}
