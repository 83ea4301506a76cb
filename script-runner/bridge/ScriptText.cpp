#include "script-runner/bridge/ScriptText.h"

namespace {

QString wellFormed(QString text) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index).isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
            ++index;
        else if (text.at(index).isSurrogate())
            text[index] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

ScriptText::ScriptText(const QString &text)
    : m_string(JSStringCreateWithCharacters(text.utf16(), text.size()), JSStringRelease) {}

std::optional<QString> ScriptText::of(JSContextRef context, JSValueRef value, JSValueRef *exception) {
    const Handle string(JSValueToStringCopy(context, value, exception), JSStringRelease);
    if (!string)
        return std::nullopt;
    const auto *characters = reinterpret_cast<const QChar *>(JSStringGetCharactersPtr(string.get()));
    return wellFormed(QString(characters, qsizetype(JSStringGetLength(string.get()))));
}
