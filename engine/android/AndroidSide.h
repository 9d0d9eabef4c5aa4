#pragma once
// Our simulated Android side: the player class with the current activity, the activity's methods
// and the SDK classes of "com.gruv.gamesdk" (Downloader, Global, Notify). It is present only while
// the app runs as the Android player. Answers come from Settings, which tests and the launcher set;
// replies are engine messages to named scene objects. The downloader really downloads through the
// engine's web request, writes the file whole at the save path it was given (which must lie in the
// app's data folder) and reports "progress:<loaded>+<total>", then "complete:<size>+<size>", or
// "failed:<reason>" for a refused path, a failed, aborted, stalled or short transfer or a write
// error.
// The standard Android calls the expansion-file lookup makes (external storage state and folder,
// package name and version code) answer from Settings too; the package name is the app's
// identifier. "InstallApp" records each package it accepts, "JumpToAppStore" each store it opens. Every call is
// recorded in order. Main thread; a fresh world restores the defaults.

#include "engine/android/AndroidJavaObject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AndroidSide {
public:
    struct Settings {
        // "GetSDKChannel" of the activity.
        std::string sdkChannel;
        // Free bytes of storage ("GetAvailbaleMemory").
        std::int64_t availableBytes = std::int64_t{16} << 30;
        // The downloader gives up ("failed:") on a transfer that received nothing for this long
        // (engine real time), as a device's download service does.
        double downloadStallSeconds = 30;
        // "GetURLFileSize"; none: the size the server announces for a HEAD request (-1 when unknown).
        std::optional<int> urlFileSize;
        // False: "InstallApp" throws as when no installer takes the package.
        bool installAccepted = true;
        // The text "WaitSplash" sends to DoSplash of the receiver.
        std::string splashReply;
        std::string countryCode = "CN";
        // "JumpToAppStore": a store app could be opened.
        bool appStoreOpens = true;
        // "JoinQQGroup": the chat app took the group key.
        bool qqGroupJoins = true;
        // "GetMetaValue" and "GetStringValue" by key; "" for other keys.
        std::map<std::string, std::string, std::less<>> metaValues;
        std::map<std::string, std::string, std::less<>> stringValues;
        // "Environment.getExternalStorageState" and the folder "getExternalStorageDirectory"
        // names; empty: "external" in the app's data folder.
        std::string externalStorageState = "mounted";
        std::string externalStorageDirectory;
        // The installed package's version code ("PackageInfo.getLongVersionCode").
        std::int64_t versionCode = 1;
        // "<class>.<method>" -> the Java exception text that call throws.
        std::map<std::string, std::string, std::less<>> failures;
    };

    struct Call {
        std::string className;
        std::string method;            // or the static field read
        std::vector<std::string> args; // JavaValueText of each argument
        std::uint64_t target = 0;      // the object of an instance call; 0 for static calls
    };

    static constexpr const char* kActivityClass = "engine.android.PlayerActivity";

    [[nodiscard]] static bool Present();
    [[nodiscard]] static Settings& settings();
    [[nodiscard]] static const std::vector<Call>& Calls();
    // The text last put on the clipboard.
    [[nodiscard]] static const std::string& clipboard();
    // Times "JumpToAppStore" opened a store.
    [[nodiscard]] static int StoreOpenings();
    // Packages "InstallApp" handed to the installer, in order.
    [[nodiscard]] static const std::vector<std::string>& Installs();
    // Downloads still transferring.
    [[nodiscard]] static std::size_t ActiveDownloads();
    // The activity is recreated (as after a configuration change); returns the new one.
    static AndroidJavaObject ReplaceActivity();

    // The bridge's entry points; each throws AndroidJavaException on failure.
    [[nodiscard]] static bool HasClass(std::string_view className);
    [[nodiscard]] static JavaValue GetStatic(std::string_view className, std::string_view field);
    [[nodiscard]] static JavaValue InvokeStatic(std::string_view className, std::string_view method,
                                                const JavaArgs& args);
    [[nodiscard]] static JavaValue Invoke(const AndroidJavaObject& target, std::string_view method,
                                          const JavaArgs& args);
};

} // namespace engine
