/*
 * Instance calls are turned away on a null handle and otherwise handed to AndroidSide, and Java
 * values are put into words for logs and error texts.
 */
#include "engine/android/AndroidJavaObject.h"

#include "engine/android/AndroidSide.h"

namespace engine {

void AndroidJavaObject::Call(std::string_view method, const JavaArgs& args) const {
    (void)CallValue(method, args);
}

JavaValue AndroidJavaObject::CallValue(std::string_view method, const JavaArgs& args) const {
    if (IsNull()) {
        throw AndroidJavaException("java.lang.NullPointerException: " + std::string(method) + " called on null");
    }
    return AndroidSide::Invoke(*this, method, args);
}

// Each kind the variant can hold has its own overload, so a bool reads "true" and not "1". An
// object of class "a.B" with id 7 gives "a.B#7"; void and a null handle both give "null".
std::string JavaValueText(const JavaValue& value) {
    struct Text {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const AndroidJavaObject& o) const {
            return o.IsNull() ? "null" : o.className() + "#" + std::to_string(o.instanceId());
        }
    };
    return std::visit(Text{}, value);
}

} // namespace engine
