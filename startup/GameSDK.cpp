#include "startup/GameSDK.h"

#include "engine/android/AndroidJavaClass.h"
#include "engine/app/Application.h"

namespace nolt {

namespace {
constexpr const char* kGlobalClass = "com.gruv.gamesdk.Global";
constexpr const char* kCurrentActivity = "currentActivity";
} // namespace

GameSDK& GameSDK::Singleton() {
    static GameSDK instance;
    return instance;
}

void GameSDK::FullNotchScreen() {
    if (engine::Application::platform() != engine::RuntimePlatform::Android) {
        return;
    }
    engine::AndroidJavaClass(kGlobalClass).CallStatic("FullNotchScreen", {kCurrentActivity});
}

} // namespace nolt
