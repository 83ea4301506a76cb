#pragma once

#include <JavaScriptCore/JavaScript.h>
#include <QString>

#include <memory>
#include <optional>

/// A string of the engine. It holds UTF-16, so a NUL is a character like any other.
class ScriptText {
public:
    explicit ScriptText(const QString &text);

    /// JavaScript's string conversion, with U+FFFD for each lone surrogate. None when it throws.
    static std::optional<QString> of(JSContextRef context, JSValueRef value, JSValueRef *exception = nullptr);

    operator JSStringRef() const { return m_string.get(); }

private:
    using Handle = std::unique_ptr<OpaqueJSString, decltype(&JSStringRelease)>;

    Handle m_string;
};
