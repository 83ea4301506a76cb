/*
 * Lets scripts read, assign and call members of C++ objects. Each native object is wrapped in a
 * JavaScript object that owns a shared pointer to it, and its members live on a prototype that is
 * built once per native class. Every getter, setter and method is a function object whose private
 * data names the C++ body to run, and all of them enter through one static callback. That callback
 * checks the receiver, converts the arguments on demand, and turns the body's result or C++
 * exception into a JavaScript one.
 */
#include "script-runner/bridge/ScriptContext.h"

#include "platform/text/Error.h"
#include "script-runner/bridge/ScriptText.h"

#include <span>

namespace {

/// A class whose objects own a `T` as their private data.
template <typename T>
JSClassRef createClass(const char *name, JSObjectCallAsFunctionCallback call = nullptr) {
    JSClassDefinition definition = kJSClassDefinitionEmpty;
    definition.attributes = kJSClassAttributeNoAutomaticPrototype;
    definition.className = name;
    definition.callAsFunction = call;
    // Runs when the collector takes the object, which may be long after the script ended, so a
    // native destructor must not count on the context.
    definition.finalize = [](JSObjectRef object) { delete static_cast<T *>(JSObjectGetPrivate(object)); };
    return JSClassCreate(&definition);
}

JSClassRef wrapperClass() {
    static const JSClassRef wrapper = createClass<NativePointer>("Object");
    return wrapper;
}

NativePointer unwrap(JSContextRef context, JSValueRef value) {
    // All native kinds share this one engine class, so the test proves that the private data is a
    // `NativePointer`, but not which kind of object it points to.
    if (!value || !JSValueIsObjectOfClass(context, value, wrapperClass()))
        return nullptr;
    return *static_cast<NativePointer *>(JSObjectGetPrivate(JSValueToObject(context, value, nullptr)));
}

/// Unwinds a member whose argument threw. The JavaScript exception is already in the call's slot.
struct ConversionFailed {};

class CallArguments final : public NativeArguments {
public:
    CallArguments(JSContextRef context, std::span<const JSValueRef> values, JSValueRef *exception)
        : m_context(context), m_values(values), m_exception(exception) {}

    QString string(size_t index) const override {
        const auto text = ScriptText::of(m_context, at(index), m_exception);
        if (!text)
            throw ConversionFailed();
        return *text;
    }

    // Tells `null` from the text "null": the first gives none, the second its four characters. An
    // empty string is still a text.
    std::optional<QString> text(size_t index) const override {
        if (JSValueIsNull(m_context, at(index)) || JSValueIsUndefined(m_context, at(index)))
            return std::nullopt;
        return string(index);
    }

    // Cannot throw, unlike string(). An empty string and 0 count as false, the text "false" as
    // true.
    bool isTruthy(size_t index) const override { return JSValueToBoolean(m_context, at(index)); }
    NativePointer object(size_t index) const override { return unwrap(m_context, at(index)); }

private:
    JSValueRef at(size_t index) const {
        return index < m_values.size() ? m_values[index] : JSValueMakeUndefined(m_context);
    }

    JSContextRef m_context;
    std::span<const JSValueRef> m_values;
    JSValueRef *m_exception;
};

} // namespace

// The private data of one function object. It only refers to the class and the body, so a
// `NativeClass` must outlive the context and its member lists must not change; function-local
// statics meet both conditions.
struct ScriptContext::Member {
    ScriptContext &context;
    const NativeClass &owner;
    const NativeClass::Function &body;
};

ScriptContext::ScriptContext(JSContextGroupRef virtualMachine)
    : m_context(virtualMachine ? JSGlobalContextCreateInGroup(virtualMachine, nullptr) : nullptr) {
    // The destructor does not run after this throw, so it never has to deal with a null context.
    if (!m_context)
        throw Error("Failed to create a JSContext");
    m_defineProperty = builtIn("Object", "defineProperty");
    m_functionPrototype = builtIn("Function", "prototype");
    m_typeError = builtIn("TypeError");
}

ScriptContext::~ScriptContext() {
    for (const JSObjectRef object : m_kept)
        JSValueUnprotect(m_context, object);
    JSGlobalContextRelease(m_context);
}

void ScriptContext::setGlobal(const char *name, const NativePointer &object) {
    JSObjectSetProperty(m_context, JSContextGetGlobalObject(m_context), ScriptText(name), toScript(object),
                        kJSPropertyAttributeNone, nullptr);
}

std::optional<ScriptContext::Exception> ScriptContext::evaluate(const QString &script) {
    JSValueRef exception = nullptr;
    // A null result means that the script threw. A script that merely ends without a value gives
    // `undefined`, which is not null.
    if (JSEvaluateScript(m_context, ScriptText(script), nullptr, nullptr, 1, &exception))
        return std::nullopt;
    return Exception{exception ? ScriptText::of(m_context, exception) : std::nullopt};
}

JSValueRef ScriptContext::toScript(std::monostate) {
    return JSValueMakeUndefined(m_context);
}

JSValueRef ScriptContext::toScript(bool flag) {
    return JSValueMakeBoolean(m_context, flag);
}

JSValueRef ScriptContext::toScript(const QString &text) {
    return JSValueMakeString(m_context, ScriptText(text));
}

JSValueRef ScriptContext::toScript(const NativePointer &object) {
    // The address is a sound key because the wrapper owns a share of the object and is kept until
    // the context goes, so no later object can take the same address. A repeated read therefore
    // gives an identical object, and properties that a script added to it are still there.
    JSValueRef &wrapper = m_wrappers[object.get()];
    if (!wrapper)
        wrapper = keep(JSValueToObject(m_context, toScript(TemporaryObject{object}), nullptr));
    return wrapper;
}

JSValueRef ScriptContext::toScript(const TemporaryObject &temporary) {
    const JSObjectRef wrapper = JSObjectMake(m_context, wrapperClass(), new NativePointer(temporary.object));
    JSObjectSetPrototype(m_context, wrapper, prototype(temporary.object->nativeClass()));
    return wrapper;
}

template <typename T>
JSValueRef ScriptContext::toScript(const QList<T> &list) {
    // Filled in place: the garbage collector would not see values that wait in a vector.
    const JSObjectRef array = JSObjectMakeArray(m_context, 0, nullptr, nullptr);
    for (unsigned index = 0; index < list.size(); ++index)
        JSObjectSetPropertyAtIndex(m_context, array, index, toScript(list[index]), nullptr);
    return array;
}

JSObjectRef ScriptContext::prototype(const NativeClass &nativeClass) {
    // Filled at the first object of its class, which may be while the script is running. The class
    // is told by its address, so nativeClass() must return the same instance each time.
    JSObjectRef &prototype = m_prototypes[&nativeClass];
    if (prototype)
        return prototype;
    prototype = keep(JSObjectMake(m_context, nullptr, nullptr));
    for (const auto &[name, get, set] : nativeClass.properties) {
        // Accessors on the prototype, not values on the wrapper: each read calls the C++ getter
        // and sees the current state. With `set` undefined, an assignment has no effect in sloppy
        // code and throws a TypeError in strict code.
        define(prototype, name,
               {{"get", function(nativeClass, get)},
                {"set", set ? function(nativeClass, set) : JSValueMakeUndefined(m_context)}});
    }
    // Writable, so a script may put its own function in a method's place. The attributes left out
    // default to false, which hides the method from enumeration and keeps it from being deleted.
    for (const auto &[name, body] : nativeClass.methods)
        define(prototype, name, {{"value", function(nativeClass, body)}, {"writable", toScript(true)}});
    return prototype;
}

JSObjectRef ScriptContext::function(const NativeClass &owner, const NativeClass::Function &body) {
    static const JSClassRef functionClass = createClass<Member>("Function", call);
    const JSObjectRef function = JSObjectMake(m_context, functionClass, new Member{*this, owner, body});
    // Gives the function `call`, `apply` and `bind`, which an object of a custom class does not
    // get by itself.
    JSObjectSetPrototype(m_context, function, m_functionPrototype);
    return function;
}

void ScriptContext::define(JSObjectRef object, const char *name,
                           std::initializer_list<std::pair<const char *, JSValueRef>> attributes) {
    // Without a prototype, so that nothing a script added to all objects counts as an attribute.
    const JSObjectRef descriptor = JSObjectMake(m_context, nullptr, nullptr);
    JSObjectSetPrototype(m_context, descriptor, JSValueMakeNull(m_context));
    for (const auto &[key, value] : attributes)
        JSObjectSetProperty(m_context, descriptor, ScriptText(key), value, kJSPropertyAttributeNone, nullptr);
    const JSValueRef arguments[] = {object, toScript(QString(name)), descriptor};
    JSObjectCallAsFunction(m_context, m_defineProperty, nullptr, std::size(arguments), arguments, nullptr);
}

JSObjectRef ScriptContext::builtIn(const char *name, const char *member) {
    const auto read = [this](JSObjectRef object, const char *key) {
        return JSValueToObject(m_context, JSObjectGetProperty(m_context, object, ScriptText(key), nullptr), nullptr);
    };
    const JSObjectRef global = read(JSContextGetGlobalObject(m_context), name);
    // With a member, "Object" and "defineProperty" give `Object.defineProperty`; without one,
    // "TypeError" gives the constructor itself.
    return keep(member ? read(global, member) : global);
}

JSObjectRef ScriptContext::keep(JSObjectRef object) {
    // The collector does not search C++ containers on the heap, so without this protection it
    // could free an object that only a map or a field still names. The destructor undoes it once
    // for each entry.
    JSValueProtect(m_context, object);
    m_kept.push_back(object);
    return object;
}

JSValueRef ScriptContext::call(JSContextRef context, JSObjectRef function, JSObjectRef self, size_t count,
                               const JSValueRef values[], JSValueRef *exception) {
    const Member &member = *static_cast<Member *>(JSObjectGetPrivate(function));
    // No C++ exception may pass through the engine's frames.
    try {
        const NativePointer object = unwrap(context, self);
        // A script can detach a method and call it on something else. Comparing the class here is
        // what makes the unchecked cast in exported() valid; a member borrowed from another native
        // kind ends in a TypeError.
        if (!object || &object->nativeClass() != &member.owner)
            throw Error(QString("Can only be used on a %1 object").arg(member.owner.name));
        return std::visit([&](const auto &value) { return member.context.toScript(value); },
                          member.body(*object, CallArguments(context, {values, count}, exception)));
    } catch (const ConversionFailed &) {
        return JSValueMakeUndefined(context);
    } catch (const std::exception &error) {
        const JSValueRef message = member.context.toScript(localizedDescription(error));
        // Should the constructor itself throw, it returns null and has already filled the slot
        // with its own exception.
        if (const JSValueRef typeError =
                JSObjectCallAsConstructor(context, member.context.m_typeError, 1, &message, exception))
            *exception = typeError;
    }
    return JSValueMakeUndefined(context);
}
