/*
 * Picks one configuration set from the packaged or the cached document and copies its values into
 * fields. Init loads both, settles the set name, lets chooseSet compare versions, and reads the
 * channel's base URLs before MakeUrlList combines them with the set's suffix. usingJson is the
 * chosen set inside json, and SaveToLocal relies on this: it changes the one and writes the other.
 * A debug trigger stores another set name, which a later Init reads.
 */
#include "startup/NoltLocalConfig.h"

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/JSON.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONException.h"
#include "resources/BibResources.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltStartupTip.h"

#include <exception>

namespace nolt {

namespace {

// Reads never go through the indexer alone: a missing member would be stored as a default and
// end up in the cached copy.
bool has(const std::shared_ptr<JSONClass>& node, std::string_view key) {
    return node && node->ContainsKey(key);
}

// A null node or missing key gives null, so calls can be nested: if "formal" is missing, asking
// its result for "setting" is null as well.
std::shared_ptr<JSONClass> objectAt(const std::shared_ptr<JSONClass>& node, std::string_view key) {
    return has(node, key) ? node->Get(key)->AsObject() : nullptr;
}

// A missing number counts as 0, so a set without "forceResVer" compares as version 0.
int intAt(const std::shared_ptr<JSONClass>& node, std::string_view key) {
    return has(node, key) ? node->Get(key)->AsInt() : 0;
}

bool boolAt(const std::shared_ptr<JSONClass>& node, std::string_view key) {
    return has(node, key) && node->Get(key)->AsBool();
}

std::string textAt(const std::shared_ptr<JSONClass>& node, std::string_view key) {
    return has(node, key) ? node->Get(key)->Value() : std::string();
}

// A missing file gives null silently, an unreadable one gives null with an error line. chooseSet
// treats both as having no cached set.
std::shared_ptr<JSONClass> loadCached(const std::string& path) {
    if (!engine::File::Exists(path)) {
        return nullptr;
    }
    try {
        const JSONNodePtr root = JSONNode::LoadFromFile(path);
        return root ? root->AsObject() : nullptr;
    } catch (const std::exception& error) {
        Debuger::Err(error.what(), "while loading " + path);
        return nullptr;
    }
}

std::shared_ptr<JSONClass> loadPackaged() {
    const auto asset = BibResources::Load<engine::TextAsset>("LocalConfig");
    if (!asset) {
        return nullptr;
    }
    try {
        return JSON::ParseClass(asset->text());
    } catch (const JSONException& error) {
        Debuger::Err("the packaged LocalConfig cannot be read", error.what());
        return nullptr;
    }
}

std::string fakeTagPath() {
    return engine::Application::persistentDataPath() + "/" + NoltLocalConfig::kFakeTagFile;
}

} // namespace

NoltLocalConfig& NoltLocalConfig::Singleton() {
    return engine::ResetSingleton<NoltLocalConfig>();
}

void NoltLocalConfig::Init() {
    json.reset();
    usingJson.reset();
    IsNewApp = false;
    FullPackage = true;
    // readChannelUrls only appends, so without this a second Init would list the base URLs twice.
    channelUrlList.clear();
    cachePath = NoltPathUtil::GetConfigPath() + NoltPathUtil::BuildInVersionConfigName;
    engine::Directory::Create(NoltPathUtil::GetConfigPath());

    const auto cached = loadCached(cachePath);
    const auto packaged = loadPackaged();
    std::string setName = engine::PlayerPrefs::GetString(kSetKey, kFormalSet);
    if (setName != kFormalSet && !objectAt(packaged, setName)) {
        // A set the package no longer holds cannot be compared with its cached copy.
        Debuger::Err("the stored configuration set is not in the package, using formal:", setName);
        setName = kFormalSet;
    }
    IsFake = setName != kFormalSet;
    chooseSet(cached, packaged, setName);
    // Taken from the package even when the cached set is used. With the same appVer, a packaged 5
    // and a cached 9 give PacakgeForceResVersion 5 and LocalForceResVersion 9.
    PacakgeForceResVersion = intAt(objectAt(packaged, setName), "forceResVer");
    readChannelUrls();

    // Without "appVer" no values are taken over: FullPackage stays true as set above, and the
    // version fields keep what they had.
    if (has(usingJson, "appVer")) {
        ConfigUrlList.clear();
        if (IsFake) {
            Debuger::Log("You've discovered a big secret about the current fake configuration", setName);
        }
        LocalAppVersion = intAt(usingJson, "appVer");
        FullPackage = boolAt(usingJson, "fullPackage");
        ConfigTag = textAt(usingJson, "configTag");
        LocalForceResVersion = intAt(usingJson, "forceResVer");
        MakeUrlList(textAt(usingJson, "configUrl"), ConfigUrlList);
    }
    NoltABManager::SetFullPackage(FullPackage);
    registerTriggers();
    // The build settings come from the packaged formal set, whichever set or copy was chosen
    // above.
    buildJson = objectAt(objectAt(packaged, kFormalSet), "setting");
    if (usingJson) {
        Debuger::Log(usingJson->ToString());
    }
}

// With equal appVer the higher "forceResVer" decides: cached 30 against packaged 35 takes the
// package and sets IsNewApp, while cached 35 or more keeps the cache, and with it the version
// SaveToLocal stored. With different appVer the package is used: 11 over a cached 12 sets
// IsOldApp, 13 sets IsNewApp.
void NoltLocalConfig::chooseSet(const std::shared_ptr<JSONClass>& cached, const std::shared_ptr<JSONClass>& packaged,
                                const std::string& setName) {
    const auto cachedSet = objectAt(cached, setName);
    const auto packageSet = objectAt(packaged, setName);
    const auto usePackage = [&] {
        usingJson = packageSet;
        json = packaged;
    };
    const auto useCache = [&] {
        usingJson = cachedSet;
        json = cached;
    };
    // With nothing cached to compare, the package is used without setting a flag. If it lacks the
    // set too, usingJson becomes null, which the callers test for.
    if (!has(cachedSet, "appVer")) {
        usePackage();
        return;
    }
    if (!packageSet) {
        // A package without its configuration still starts from what the last start kept.
        useCache();
        return;
    }
    const int packageApp = intAt(packageSet, "appVer");
    const int cachedApp = intAt(cachedSet, "appVer");
    if (packageApp == cachedApp) {
        if (intAt(cachedSet, "forceResVer") < intAt(packageSet, "forceResVer")) {
            usePackage();
            IsNewApp = true;
        } else {
            useCache();
        }
        return;
    }
    usePackage();
    if (packageApp < cachedApp) {
        IsOldApp = true;
    } else {
        IsNewApp = true;
    }
}

void NoltLocalConfig::readChannelUrls() {
    // Base URLs are read from the formal set of the chosen document, even while another set is in
    // use.
    const auto channelUrl = objectAt(objectAt(json, kFormalSet), "channelUrl");
    const std::string channelName = NoltChannelManager::ChannelName();
    if (!has(channelUrl, channelName)) {
        return;
    }
    const auto urls = channelUrl->Get(channelName)->AsArray();
    if (!urls) {
        return;
    }
    for (const JSONNodePtr& url : urls->Childs()) {
        channelUrlList.push_back(url->Value());
    }
}

void NoltLocalConfig::registerTriggers() const {
    if (!json) {
        return;
    }
    for (const auto& [name, set] : json->GetEnumerator()) {
        const auto object = set->AsObject();
        if (has(object, "cmd")) {
            // The callback fetches the singleton when the trigger fires instead of capturing this
            // object.
            Debuger::AddTrigger(textAt(object, "cmd"),
                                [](const std::string& trigger) { Singleton().onFakeTriggerd(trigger); });
        }
    }
}

void NoltLocalConfig::MakeUrlList(std::string_view urlSuffix, std::vector<std::string>& list) const {
    list.clear();
    for (const std::string& base : channelUrlList) {
        // Tested inside the loop: an absolute suffix is added once, and not at all without a base
        // URL. Otherwise bases "a/" and "b/" with suffix "v.json" give "a/v.json" and "b/v.json".
        if (urlSuffix.starts_with("http")) {
            list.emplace_back(urlSuffix);
            return;
        }
        list.push_back(base + std::string(urlSuffix));
    }
}

void NoltLocalConfig::SaveToLocal(int forceResVer) {
    // Only a higher version is written: with 30 stored, a call with 30 or 29 returns here.
    if (!json || !usingJson || LocalForceResVersion >= forceResVer) {
        return;
    }
    LocalForceResVersion = forceResVer;
    usingJson->Get("forceResVer")->SetAsInt(forceResVer);
    try {
        // Writes the whole document with all its sets. If the set came from the package, this is
        // what puts the packaged document into the cache file.
        json->SaveToFile(cachePath);
    } catch (const std::exception& error) {
        // After a failed write the player is told through NoltStartupTip, and the raised version
        // stays in memory for this run.
        Debuger::Err("there was an error writing to disk LocalConfig", error.what());
        NoltStartupTip::Singleton().TipWriteFileError("NoltLocalConfig", nullptr, nullptr);
    }
}

std::string NoltLocalConfig::GetSetting(std::string_view key) const {
    return textAt(buildJson, key);
}

std::string NoltLocalConfig::GetChannelUrl(int idx) const {
    if (channelUrlList.empty()) {
        return {};
    }
    if (idx < 0 || static_cast<std::size_t>(idx) >= channelUrlList.size()) {
        return channelUrlList.front();
    }
    return channelUrlList[static_cast<std::size_t>(idx)];
}

// The first set whose "cmd" equals the trigger wins. json and usingJson are left alone, so this
// run goes on with the loaded values; only IsFake changes at once. The tag file is created for a
// set other than formal and deleted on the way back.
void NoltLocalConfig::onFakeTriggerd(const std::string& trigger) {
    if (!json) {
        return;
    }
    for (const auto& [name, set] : json->GetEnumerator()) {
        const auto object = set->AsObject();
        if (!has(object, "cmd") || textAt(object, "cmd") != trigger) {
            continue;
        }
        if (name == kFormalSet) {
            Debuger::Log("You've switched back to the Formal configuration and the reboot takes effect");
            engine::File::Delete(fakeTagPath());
        } else {
            Debuger::Log("You've discovered a secret, you've switched to the fake configuration, and the reboot "
                         "takes effect",
                         name);
            if (!engine::File::Exists(fakeTagPath())) {
                engine::File::WriteAllText(fakeTagPath(), "1");
            }
        }
        IsFake = name != kFormalSet;
        engine::PlayerPrefs::SetString(kSetKey, name);
        engine::PlayerPrefs::Save();
        return;
    }
}

} // namespace nolt
