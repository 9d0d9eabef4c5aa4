#pragma once
// Which configuration set this start uses and what it says: app version, forced resource
// version, full-package flag, configuration tag, the channel's base URLs, the version
// configuration's URL list and the build settings. The set comes from the packaged "LocalConfig"
// or from its cached copy "LocalConfig.json" (binary form) in the configuration folder; a newer
// or older package is detected against the cached copy. The stored forced version only rises.
// Process-wide singleton; main thread.

#include "foundation/JSONClass.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltLocalConfig {
public:
    static NoltLocalConfig& Singleton();

    void Init();
    // Rebuilds the list: base URL + suffix for each of the channel's base URLs, or the suffix
    // alone when it is an absolute "http" URL; empty when the channel has no base URL.
    void MakeUrlList(std::string_view urlSuffix, std::vector<std::string>& list) const;
    void SaveToLocal(int forceResVer);
    // "" when there are no build settings or no such key.
    [[nodiscard]] std::string GetSetting(std::string_view key) const;
    // The first base URL when idx is out of range; "" when the channel has none.
    [[nodiscard]] std::string GetChannelUrl(int idx) const;
    // Debug-console gesture: selects the set whose "cmd" is the trigger for the next start.
    void onFakeTriggerd(const std::string& trigger);

    bool FullPackage = true;
    int LocalAppVersion = 0;
    std::string ConfigTag;
    int LocalForceResVersion = 0;
    int PacakgeForceResVersion = 0;
    bool IsNewApp = false;
    bool IsOldApp = false;
    bool IsFake = false;
    std::shared_ptr<JSONClass> usingJson;
    std::shared_ptr<JSONClass> json;
    std::shared_ptr<JSONClass> buildJson;
    std::string cachePath;
    std::vector<std::string> ConfigUrlList;
    std::vector<std::string> channelUrlList;

    static constexpr const char* kSetKey = "LC_URL_ADREE_Key";
    static constexpr const char* kFormalSet = "formal";
    static constexpr const char* kFakeTagFile = "fake.tag";

private:
    void chooseSet(const std::shared_ptr<JSONClass>& cached, const std::shared_ptr<JSONClass>& packaged,
                   const std::string& setName);
    void readChannelUrls();
    void registerTriggers() const;
};

} // namespace nolt
