#pragma once
// A Java class found by name, for its static fields and static methods. Finding it throws
// AndroidJavaException when the platform has no Java side or the class is unknown; calls throw
// the same on any failure (see AndroidJavaObject). Main thread.

#include "engine/android/AndroidJavaObject.h"

#include <string>
#include <string_view>

namespace engine {

class AndroidJavaClass {
public:
    // The engine's player class; its static field "currentActivity" holds the running activity.
    static constexpr const char* kPlayerClass = "engine.android.Player";

    explicit AndroidJavaClass(std::string className);

    [[nodiscard]] const std::string& className() const { return name; }

    [[nodiscard]] JavaValue GetStaticValue(std::string_view field) const;
    template <class T> [[nodiscard]] T GetStatic(std::string_view field) const {
        return JavaResult<T>(GetStaticValue(field), field);
    }

    void CallStatic(std::string_view method, const JavaArgs& args = {}) const;
    template <class T> [[nodiscard]] T CallStatic(std::string_view method, const JavaArgs& args = {}) const {
        return JavaResult<T>(CallStaticValue(method, args), method);
    }
    [[nodiscard]] JavaValue CallStaticValue(std::string_view method, const JavaArgs& args) const;

private:
    std::string name;
};

} // namespace engine
