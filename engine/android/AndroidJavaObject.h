#pragma once
// A handle to an object on the Java side: its class name and identity; a default handle is Java's
// null. Instance methods are called by name with boxed arguments (JavaArgs); a typed call returns
// the result converted to the kind asked for. Every failure throws AndroidJavaException: a null
// handle, a missing method, an exception on the Java side, a result of another kind. Main thread.

#include "engine/android/AndroidJavaException.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class AndroidJavaObject;
// A Java value as it crosses the bridge: void/null, boolean, int, long, String or an object.
using JavaValue = std::variant<std::monostate, bool, int, std::int64_t, std::string, AndroidJavaObject>;
using JavaArgs = std::vector<JavaValue>;

class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    AndroidJavaObject(std::string className, std::uint64_t id) : name(std::move(className)), identity(id) {}

    [[nodiscard]] bool IsNull() const { return identity == 0; }
    [[nodiscard]] const std::string& className() const { return name; }
    [[nodiscard]] std::uint64_t instanceId() const { return identity; }

    // Calls the method and drops whatever it returns.
    void Call(std::string_view method, const JavaArgs& args = {}) const;
    template <class T> [[nodiscard]] T Call(std::string_view method, const JavaArgs& args = {}) const;
    [[nodiscard]] JavaValue CallValue(std::string_view method, const JavaArgs& args) const;

    friend bool operator==(const AndroidJavaObject&, const AndroidJavaObject&) = default;

private:
    std::string name;
    std::uint64_t identity = 0;
};

// A value as it reads in a call log: strings as they are, numbers in decimal, "null", objects as
// "<class>#<id>".
[[nodiscard]] std::string JavaValueText(const JavaValue& value);

// The value as the kind T; throws AndroidJavaException naming the method when it has another kind.
template <class T> [[nodiscard]] T JavaResult(const JavaValue& value, std::string_view method) {
    if (const T* typed = std::get_if<T>(&value)) {
        return *typed;
    }
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + std::string(method) +
                               " does not return the kind asked for (it returned " + JavaValueText(value) + ")");
}

template <class T> T AndroidJavaObject::Call(std::string_view method, const JavaArgs& args) const {
    return JavaResult<T>(CallValue(method, args), method);
}

} // namespace engine
