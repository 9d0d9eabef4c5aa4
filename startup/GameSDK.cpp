#include "startup/GameSDK.h"

#include "engine/android/AndroidSide.h"
#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/core/ResetSingleton.h"
#include "engine/net/WebException.h"
#include "engine/net/WebRequest.h"
#include "foundation/NoltAndroidBrigde.h"

#include <exception>
#include <memory>

namespace nolt {

namespace {
constexpr const char* kDownloaderClass = "com.gruv.gamesdk.Downloader";
constexpr const char* kGlobalClass = "com.gruv.gamesdk.Global";
constexpr const char* kNotifyClass = "com.gruv.gamesdk.Notify";

engine::AndroidJavaClass global() {
    return engine::AndroidJavaClass(kGlobalClass);
}
} // namespace

GameSDK& GameSDK::Singleton() {
    return engine::ResetSingleton<GameSDK>();
}

bool GameSDK::PlatformSidePresent() {
    return engine::AndroidSide::Present();
}

engine::JavaValue GameSDK::activity() {
    if (auto current = NoltAndroidBrigde::Singleton().GetCurrentActivity()) {
        return *current;
    }
    return {};
}

engine::AndroidJavaClass& GameSDK::downloaderClass() {
    if (!downloader) {
        downloader.emplace(kDownloaderClass);
    }
    return *downloader;
}

void GameSDK::DownloadAndSaveApp(const std::string& url, const std::string& savePath, const std::string& gameObjName,
                                 const std::string& func) {
    if (!PlatformSidePresent()) {
        return;
    }
    downloaderClass().CallStatic("Download", {activity(), url, savePath, gameObjName, func});
}

int GameSDK::GetURLFileSize(const std::string& url) {
    if (!PlatformSidePresent()) {
        return 0;
    }
    return downloaderClass().CallStatic<int>("GetURLFileSize", {url});
}

void GameSDK::InstallApp(const std::string& path) {
    if (PlatformSidePresent()) {
        global().CallStatic("InstallApp", {activity(), path});
    }
}

void GameSDK::FullNotchScreen() {
    if (PlatformSidePresent()) {
        global().CallStatic("FullNotchScreen", {activity()});
    }
}

bool GameSDK::JoinQQGroup(const std::string& key) {
    return PlatformSidePresent() && global().CallStatic<bool>("JoinQQGroup", {activity(), key});
}

void GameSDK::GoCommentApp(const std::string&) {
    if (PlatformSidePresent()) {
        global().CallStatic("GoComment", {activity()});
    }
}

bool GameSDK::SetClipBoard(const std::string& text) {
    return PlatformSidePresent() && global().CallStatic<bool>("SetClipBoardText", {activity(), text});
}

std::string GameSDK::GetMetaValue(const std::string& key, const std::string& type) {
    return PlatformSidePresent() ? global().CallStatic<std::string>("GetMetaValue", {activity(), key, type})
                                 : std::string();
}

std::string GameSDK::GetStringValue(const std::string& key, const std::string& type) {
    return PlatformSidePresent() ? global().CallStatic<std::string>("GetStringValue", {activity(), key, type})
                                 : std::string();
}

bool GameSDK::JumpToAppStore() {
    return PlatformSidePresent() && global().CallStatic<bool>("JumpToAppStore", {activity()});
}

void GameSDK::InitLocalNotify(const std::string& content) {
    if (!PlatformSidePresent()) {
        return;
    }
    try {
        engine::AndroidJavaClass(kNotifyClass).CallStatic("Init", {activity(), content});
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, "GameSDK.InitLocalNotify");
    }
}

bool GameSDK::IsDiskLowMemory() {
    return PlatformSidePresent() &&
           global().CallStatic<std::int64_t>("GetAvailbaleMemory", {activity()}) < kLowDiskBytes;
}

std::string GameSDK::GetCountryCode(bool cacheFirst) {
    if (cacheFirst && !cacheCountryCode.empty()) {
        return cacheCountryCode;
    }
    if (!PlatformSidePresent()) {
        return cacheCountryCode;
    }
    cacheCountryCode = global().CallStatic<std::string>("getCountry", {activity()});
    return cacheCountryCode;
}

int GameSDK::GetNetworkType() {
    switch (engine::Application::internetReachability()) {
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
        return 1;
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        return 2;
    case engine::NetworkReachability::NotReachable:
        break;
    }
    return 0;
}

bool GameSDK::IsWifi() {
    return GetNetworkType() == 1;
}

void GameSDK::QuitGame() {
    engine::Application::Quit();
}

engine::Task<std::string> GameSDK::PostUrl(const std::string& url, const std::string& content,
                                           const std::string& contentType) {
    auto source = std::make_shared<engine::TaskCompletionSource<std::string>>();
    const auto request = engine::WebRequest::Post(url, content, contentType);
    request->SetTimeout(kPostTimeoutSeconds);
    request->OnCompleted([source](engine::WebRequest& done) {
        // Any whole answer is a result, whatever its status; a transfer that broke off is not,
        // even after an error status.
        if (done.isAborted() || done.isNetworkError() || done.responseCode() == 0) {
            source->TrySetException(std::make_exception_ptr(engine::WebException(done.error())));
            return;
        }
        source->TrySetResult(done.text());
    });
    request->Send();
    return source->task();
}

} // namespace nolt
