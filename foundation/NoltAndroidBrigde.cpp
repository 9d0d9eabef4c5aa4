#include "foundation/NoltAndroidBrigde.h"

#include "engine/android/AndroidJavaClass.h"
#include "engine/app/Debug.h"
#include "engine/core/ResetSingleton.h"

#include <exception>
#include <string>

namespace nolt {

namespace {
constexpr const char* kCurrentActivityField = "currentActivity";
}

NoltAndroidBrigde& NoltAndroidBrigde::Singleton() {
    return engine::ResetSingleton<NoltAndroidBrigde>();
}

NoltAndroidBrigde::NoltAndroidBrigde() {
    RefreshCurrentActivity();
}

engine::AndroidJavaObject NoltAndroidBrigde::lookUpActivity() {
    return engine::AndroidJavaClass(engine::AndroidJavaClass::kPlayerClass)
        .GetStatic<engine::AndroidJavaObject>(kCurrentActivityField);
}

void NoltAndroidBrigde::RefreshCurrentActivity() {
    guarded("RefreshCurrentActivity", kCurrentActivityField, [this] { m_javaObject = lookUpActivity(); });
}

std::optional<engine::AndroidJavaObject> NoltAndroidBrigde::GetCurrentActivity(bool fromCache) {
    if (fromCache) {
        return m_javaObject;
    }
    std::optional<engine::AndroidJavaObject> fresh;
    guarded("GetCurrentActivity", kCurrentActivityField, [&fresh] { fresh = lookUpActivity(); });
    return fresh;
}

void NoltAndroidBrigde::CallMethod(std::string_view methodName, const engine::JavaArgs& parameters) {
    guarded("CallMethod", methodName, [&] { activity().Call(methodName, parameters); });
}

void NoltAndroidBrigde::CallStaticMethod(std::string_view methodName, const engine::JavaArgs& parameters) {
    guarded("CallStaticMethod", methodName, [&] { (void)activityClassValue(methodName, parameters); });
}

const engine::AndroidJavaObject& NoltAndroidBrigde::activity() const {
    if (!m_javaObject || m_javaObject->IsNull()) {
        throw engine::AndroidJavaException("no current activity");
    }
    return *m_javaObject;
}

engine::JavaValue NoltAndroidBrigde::activityClassValue(std::string_view methodName,
                                                        const engine::JavaArgs& parameters) const {
    return engine::AndroidJavaClass(activity().className()).CallStaticValue(methodName, parameters);
}

void NoltAndroidBrigde::guarded(std::string_view call, std::string_view methodName, const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        engine::Debug::LogError("NoltAndroidBrigde." + std::string(call) + " " + std::string(methodName) + ": " +
                                error.what());
    }
}

} // namespace nolt
