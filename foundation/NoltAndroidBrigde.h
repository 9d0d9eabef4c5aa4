#pragma once
// The gateway to the Android side's current activity. Creating it (Singleton, or directly) looks
// the activity up once and caches it; calls go to the cached activity's instance methods or its
// class's static methods by name. Every failure (no Java side, no activity, a missing method, a
// Java exception, a result of another kind) is written to the engine's error log and the call
// answers absent or the kind's empty value; nothing is retried. Main thread only.

#include "engine/android/AndroidJavaObject.h"

#include <functional>
#include <optional>
#include <string_view>

namespace nolt {

class NoltAndroidBrigde {
public:
    static NoltAndroidBrigde& Singleton();
    NoltAndroidBrigde();

    // Reads the player class's "currentActivity" into the cache; on failure the cache stays.
    void RefreshCurrentActivity();
    // The cached activity, or a fresh lookup that is not cached; absent when the lookup failed.
    [[nodiscard]] std::optional<engine::AndroidJavaObject> GetCurrentActivity(bool fromCache = true);

    void CallMethod(std::string_view methodName, const engine::JavaArgs& parameters = {});
    template <class T>
    [[nodiscard]] T CallMethod(std::string_view methodName, const engine::JavaArgs& parameters = {}) {
        T result{};
        guarded("CallMethod", methodName, [&] { result = activity().Call<T>(methodName, parameters); });
        return result;
    }

    void CallStaticMethod(std::string_view methodName, const engine::JavaArgs& parameters = {});
    template <class T>
    [[nodiscard]] T CallStaticMethod(std::string_view methodName, const engine::JavaArgs& parameters = {}) {
        T result{};
        guarded("CallStaticMethod", methodName, [&] { result = activityClassCall<T>(methodName, parameters); });
        return result;
    }

private:
    [[nodiscard]] static engine::AndroidJavaObject lookUpActivity();
    // The cached activity; throws when there is none.
    [[nodiscard]] const engine::AndroidJavaObject& activity() const;
    template <class T> T activityClassCall(std::string_view methodName, const engine::JavaArgs& parameters) const;
    [[nodiscard]] engine::JavaValue activityClassValue(std::string_view methodName,
                                                       const engine::JavaArgs& parameters) const;
    // Runs the call; an error goes to the engine's error log and ends there.
    static void guarded(std::string_view call, std::string_view methodName, const std::function<void()>& body);

    std::optional<engine::AndroidJavaObject> m_javaObject;
};

template <class T>
T NoltAndroidBrigde::activityClassCall(std::string_view methodName, const engine::JavaArgs& parameters) const {
    return engine::JavaResult<T>(activityClassValue(methodName, parameters), methodName);
}

} // namespace nolt
