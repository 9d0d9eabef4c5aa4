#pragma once
// What the running app knows about itself: its folders, platform, system language, version and
// identifier. The launcher program and the test fixture configure it before anything runs.
// Quit and OpenURL are recorded; Quit also ends the frame loop.

#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    LinuxEditor,
    WindowsEditor,
    OSXEditor
};

enum class SystemLanguage {
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
    Unknown
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct ApplicationSettings {
    std::string dataPath = ".";           // the package folder
    std::string persistentDataPath = "."; // the writable data folder
    RuntimePlatform platform = RuntimePlatform::Android;
    SystemLanguage systemLanguage = SystemLanguage::ChineseSimplified;
    std::string version = "1.0.0";
    std::string identifier = "com.nolt.game";
    bool isPlaying = true;
};

class Application {
public:
    static void Configure(ApplicationSettings settings);

    [[nodiscard]] static const std::string& dataPath();
    [[nodiscard]] static const std::string& persistentDataPath();
    // On Android the packaged path "jar:file://<package>!/assets", elsewhere <package>/StreamingAssets.
    [[nodiscard]] static std::string streamingAssetsPath();
    [[nodiscard]] static RuntimePlatform platform();
    [[nodiscard]] static bool isMobilePlatform();
    [[nodiscard]] static bool isEditor();
    [[nodiscard]] static bool isPlaying();
    [[nodiscard]] static SystemLanguage systemLanguage();
    [[nodiscard]] static const std::string& version();
    [[nodiscard]] static const std::string& identifier();

    static void Quit(int exitCode = 0);
    [[nodiscard]] static int quitCount();
    static void OpenURL(std::string url);
    [[nodiscard]] static const std::vector<std::string>& openedUrls();

    [[nodiscard]] static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
};

[[nodiscard]] const char* ToString(SystemLanguage language);

} // namespace engine
