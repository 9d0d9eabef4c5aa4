#include "foundation/NoltAndroidBrigde.h"

#include "engine/android/AndroidJavaClass.h"
#include "engine/app/Application.h"
#include "engine/app/Debug.h"

namespace nolt {

NoltAndroidBrigde& NoltAndroidBrigde::Singleton() {
    static NoltAndroidBrigde instance;
    return instance;
}

void NoltAndroidBrigde::CallMethod(std::string_view methodName, std::vector<std::string> parameters) {
    (void)CallMethodText(methodName, std::move(parameters));
}

std::string NoltAndroidBrigde::CallMethodText(std::string_view methodName, std::vector<std::string> parameters) {
    if (engine::Application::platform() != engine::RuntimePlatform::Android) {
        engine::Debug::LogError("NoltAndroidBrigde: no Java side for " + std::string(methodName));
        return {};
    }
    return engine::AndroidJavaClass(kActivityClass).CallStatic(methodName, std::move(parameters));
}

} // namespace nolt
