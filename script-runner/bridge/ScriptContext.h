#pragma once

#include "script-runner/bridge/NativeObject.h"

#include <JavaScriptCore/JavaScript.h>

#include <unordered_map>

/// A fresh JavaScript world in which native objects can be installed.
///
/// It uses the engine's C interface. The GLib one reports a thrown `undefined` as `null`, and cuts a text short at a
/// lone surrogate.
class ScriptContext {
public:
    struct Exception {
        /// None for a value that cannot be turned into text.
        std::optional<QString> text;
    };

    /// Throws an Error when the engine gives no context.
    explicit ScriptContext(JSContextGroupRef virtualMachine);
    ~ScriptContext();
    Q_DISABLE_COPY_MOVE(ScriptContext)

    void setGlobal(const char *name, const NativePointer &object);
    /// Runs a classic script in the global scope, and gives the exception that escaped it.
    std::optional<Exception> evaluate(const QString &script);

private:
    struct Member;

    JSValueRef toScript(std::monostate);
    JSValueRef toScript(bool flag);
    JSValueRef toScript(const QString &text);
    JSValueRef toScript(const NativePointer &object);
    JSValueRef toScript(const TemporaryObject &temporary);
    template <typename T>
    JSValueRef toScript(const QList<T> &list);

    JSObjectRef prototype(const NativeClass &nativeClass);
    JSObjectRef function(const NativeClass &owner, const NativeClass::Function &body);
    void define(JSObjectRef object, const char *name,
                std::initializer_list<std::pair<const char *, JSValueRef>> attributes);
    JSObjectRef builtIn(const char *name, const char *member = nullptr);
    JSObjectRef keep(JSObjectRef object);

    static JSValueRef call(JSContextRef context, JSObjectRef function, JSObjectRef self, size_t count,
                           const JSValueRef values[], JSValueRef *exception);

    JSGlobalContextRef m_context;
    std::vector<JSObjectRef> m_kept;
    // Looked up before a script can replace them.
    JSObjectRef m_defineProperty, m_functionPrototype, m_typeError;
    std::unordered_map<const NativeClass *, JSObjectRef> m_prototypes;
    std::unordered_map<const NativeObject *, JSValueRef> m_wrappers;
};
