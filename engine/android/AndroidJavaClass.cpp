/*
 * Static fields and methods of a Java class are reached by passing its name to AndroidSide, after
 * the constructor has made sure the class exists there.
 */
#include "engine/android/AndroidJavaClass.h"

#include "engine/android/AndroidSide.h"

namespace engine {

AndroidJavaClass::AndroidJavaClass(std::string className) : name(std::move(className)) {
    // Asked before HasClass, so that a platform without a Java side gets its own message instead
    // of a ClassNotFoundException.
    if (!AndroidSide::Present()) {
        throw AndroidJavaException("no Java side on this platform: class " + name + " not found");
    }
    if (!AndroidSide::HasClass(name)) {
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + name);
    }
}

JavaValue AndroidJavaClass::GetStaticValue(std::string_view field) const {
    return AndroidSide::GetStatic(name, field);
}

void AndroidJavaClass::CallStatic(std::string_view method, const JavaArgs& args) const {
    (void)CallStaticValue(method, args);
}

JavaValue AndroidJavaClass::CallStaticValue(std::string_view method, const JavaArgs& args) const {
    return AndroidSide::InvokeStatic(name, method, args);
}

} // namespace engine
