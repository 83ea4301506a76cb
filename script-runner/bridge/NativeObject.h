#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class NativeObject;
struct NativeClass;

using NativePointer = std::shared_ptr<NativeObject>;

/// An object that scripts can hold.
class NativeObject {
public:
    virtual ~NativeObject() = default;

    virtual const NativeClass &nativeClass() const = 0;
};

/// A native object that was made for one read, and that the garbage collector may take again.
struct TemporaryObject {
    NativePointer object;
};

/// What a member yields; by default `undefined`. A `NativePointer` is the same JavaScript object every time.
using NativeValue =
    std::variant<std::monostate, bool, QString, QStringList, NativePointer, QList<NativePointer>, TemporaryObject>;

template <typename T>
NativeValue orUndefined(const std::optional<T> &value) {
    return value ? NativeValue(*value) : NativeValue();
}

/// The arguments of a call, or the one value of an assignment. One that is missing counts as `undefined`.
class NativeArguments {
public:
    /// By JavaScript's string conversion. When that throws, the call ends and the script sees the exception.
    virtual QString string(size_t index = 0) const = 0;
    /// Like string(), but none for `null` and `undefined`.
    virtual std::optional<QString> text(size_t index = 0) const = 0;
    virtual bool isTruthy(size_t index = 0) const = 0;
    /// Null for anything but a native object.
    virtual NativePointer object(size_t index = 0) const = 0;

protected:
    ~NativeArguments() = default;
};

/// All that scripts see of a kind of native object.
struct NativeClass {
    using Function = std::function<NativeValue(NativeObject &, const NativeArguments &)>;

    struct Property {
        const char *name;
        Function get;
        /// Empty: read-only.
        Function set;
    };
    struct Method {
        const char *name;
        Function call;
    };

    const char *name;
    std::vector<Property> properties;
    std::vector<Method> methods;
};

/// Makes a member of a class from a callable that takes the object and, if it wants them, the arguments.
template <typename Object, typename Callable>
NativeClass::Function exported(Callable callable) {
    return [callable](NativeObject &object, [[maybe_unused]] const NativeArguments &arguments) -> NativeValue {
        auto &self = static_cast<Object &>(object);
        if constexpr (std::is_invocable_v<Callable, Object &>) {
            return std::invoke(callable, self);
        } else if constexpr (std::is_void_v<std::invoke_result_t<Callable, Object &, const NativeArguments &>>) {
            std::invoke(callable, self, arguments);
            return {};
        } else {
            return std::invoke(callable, self, arguments);
        }
    };
}
