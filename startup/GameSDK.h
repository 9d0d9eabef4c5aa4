#pragma once
// The facade over the platform side's SDK for the device services the start-up layer and the game
// need. Each call is a static Java method of "com.gruv.gamesdk.Downloader", ".Global" or ".Notify"
// whose first argument is the bridge's cached activity (GetURLFileSize takes the URL only).
// Without a Java side (any platform but Android) no call is made and every operation answers its
// neutral value: nothing, false, "", 0, or "not low" for the disk. On Android an error of the Java
// side propagates as AndroidJavaException, except from InitLocalNotify, which logs it.
// Process-wide singleton; main thread. PostUrl needs no Java side.

#include "engine/android/AndroidJavaClass.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nolt {

class GameSDK {
public:
    static GameSDK& Singleton();

    // A platform side answers the calls: only then are packages downloaded and installed.
    [[nodiscard]] static bool PlatformSidePresent();

    // Below this many free bytes the disk counts as low.
    static constexpr std::int64_t kLowDiskBytes = 3 * 1048576;
    static constexpr float kPostTimeoutSeconds = 30;

    // The platform side downloads in the background and messages the receiver's method with
    // "progress:<loaded>+<total>", "complete:<size>+<size>" or "failed:<reason>".
    void DownloadAndSaveApp(const std::string& url, const std::string& savePath, const std::string& gameObjName,
                            const std::string& func);
    // The size of the file at the URL as the platform side reports it; waits for the answer.
    [[nodiscard]] int GetURLFileSize(const std::string& url);
    void InstallApp(const std::string& path);
    // Lays the game out over the whole screen, notch area included.
    void FullNotchScreen();
    [[nodiscard]] bool JoinQQGroup(const std::string& key);
    // Opens the store's review page; the app id is not passed on.
    void GoCommentApp(const std::string& appId);
    [[nodiscard]] bool SetClipBoard(const std::string& text);
    [[nodiscard]] std::string GetMetaValue(const std::string& key, const std::string& type);
    [[nodiscard]] std::string GetStringValue(const std::string& key, const std::string& type);
    // False when no store could be opened.
    [[nodiscard]] bool JumpToAppStore();
    void InitLocalNotify(const std::string& content);
    [[nodiscard]] bool IsDiskLowMemory();
    // With cacheFirst a non-empty cached code answers without a platform call; otherwise the
    // platform's answer is cached (even when empty) and returned.
    [[nodiscard]] std::string GetCountryCode(bool cacheFirst);
    // 1 Wi-Fi (local area network), 2 carrier data only, 0 not reachable.
    [[nodiscard]] int GetNetworkType();
    [[nodiscard]] bool IsWifi();
    void QuitGame();
    // POSTs content as UTF-8 with exactly that content type and completes with the whole response
    // body whatever the status; a transfer failure (time-out, no connection, a body cut short)
    // completes with engine::WebException, whatever the status. Completes on the main thread.
    [[nodiscard]] engine::Task<std::string> PostUrl(const std::string& url, const std::string& content,
                                                    const std::string& contentType);

    // Handle of the Downloader class, found on first use and kept.
    std::optional<engine::AndroidJavaClass> downloader;
    // The last country code the platform side answered.
    std::string cacheCountryCode;

private:
    [[nodiscard]] static engine::JavaValue activity();
    [[nodiscard]] engine::AndroidJavaClass& downloaderClass();
};

} // namespace nolt
