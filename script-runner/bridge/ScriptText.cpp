/*
 * Converts between Qt strings and the engine's, passing explicit lengths both ways so that a NUL
 * does not end the text.
 */
#include "script-runner/bridge/ScriptText.h"

#include "platform/text/Unicode.h"

ScriptText::ScriptText(const QString &text)
    : m_string(JSStringCreateWithCharacters(text.utf16(), text.size()), JSStringRelease) {}

std::optional<QString> ScriptText::of(JSContextRef context, JSValueRef value, JSValueRef *exception) {
    // Null when the conversion throws, as it does for a Symbol.
    const Handle string(JSValueToStringCopy(context, value, exception), JSStringRelease);
    if (!string)
        return std::nullopt;
    const auto *characters = reinterpret_cast<const QChar *>(JSStringGetCharactersPtr(string.get()));
    return wellFormed(QString(characters, qsizetype(JSStringGetLength(string.get()))));
}
