#include "resources/NoltABManager.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"
#include "foundation/NoltThreadHandler.h"
#include "resources/BibContainerConfig.h"
#include "resources/NoltABDownLoader.h"
#include "resources/NoltABLoader.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltBibConf.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltObbManager.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"
#include "startup/NoltLocalConfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace nolt {

namespace {
constexpr int kWorkerPeriodMs = 100;
constexpr std::int64_t kWorkerIdleStop = 600000;

std::unique_ptr<NoltABManager>& instance() {
    static std::unique_ptr<NoltABManager> router;
    return router;
}

void logError(const std::exception& error, std::string_view where) {
    Debuger::Err(std::string(error.what()) + "\n" + engine::Debug::TypeName(error) + " " + std::string(where));
}

// A list file as a table of integers; missing, unreadable or not an object reads as empty.
NoltABManager::VersionTable readVersions(const std::string& path) {
    NoltABManager::VersionTable table;
    if (!engine::File::Exists(path)) {
        return table;
    }
    try {
        const auto root = JSONNode::LoadFromFile(path);
        const auto object = root ? root->AsObject() : nullptr;
        if (!object) {
            return table;
        }
        for (auto& [key, value] : object->GetEnumerator()) {
            table[key] = value->AsInt();
        }
    } catch (const std::exception& error) {
        logError(error, "reading " + path);
        table.clear();
    }
    return table;
}

// "force.conf": key -> {"ver", "md5"}; only the digests are needed here.
std::map<std::string, std::string, std::less<>> readForceDigests(const std::string& path) {
    std::map<std::string, std::string, std::less<>> digests;
    if (!engine::File::Exists(path)) {
        return digests;
    }
    try {
        const auto root = JSONNode::LoadFromFile(path);
        const auto object = root ? root->AsObject() : nullptr;
        if (!object) {
            return digests;
        }
        for (auto& [key, value] : object->GetEnumerator()) {
            const auto entry = value->AsObject();
            if (entry && entry->ContainsKey("md5")) {
                digests[key] = entry->Get("md5")->Value();
            }
        }
    } catch (const std::exception& error) {
        logError(error, "reading " + path);
        digests.clear();
    }
    return digests;
}

void writeVersions(const std::string& path, const NoltABManager::VersionTable& table) {
    auto object = std::make_shared<JSONClass>();
    for (const auto& [key, version] : table) {
        object->Add(key, std::make_shared<JSONNumber>(version));
    }
    object->SaveToFile(path);
}

template <class Table> auto find(const Table& table, std::string_view key) -> std::optional<int> {
    const auto it = table.find(key);
    return it == table.end() ? std::nullopt : std::optional<int>(it->second);
}

std::string withKey(const std::string& resName, const std::string& folder) {
    return folder.empty() ? resName : folder + "/" + resName;
}

std::string timestamp() {
    const auto now = engine::Engine::Instance().clock().LocalNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}
} // namespace

NoltABManager& NoltABManager::Singleton() {
    static const bool registered = (engine::World::OnReset(&instance(), [] { instance().reset(); }), true);
    (void)registered;
    if (!instance()) {
        // Built before the tables load: the container's own configuration read asks for the router.
        instance() = std::make_unique<NoltABManager>();
        instance()->LoadVersionConf();
    }
    return *instance();
}

NoltABManager* NoltABManager::Existing() {
    return instance().get();
}

NoltABManager::NoltABManager()
    : localPath(NoltPathUtil::BackLocalConfigPath()), serverPath(NoltPathUtil::BackServerConfigPath()),
      thHandler(std::make_unique<NoltThreadHandler>(kWorkerPeriodMs)) {
    NoltABDownLoader::Singleton().OnWriteComplete = [](const std::string& key) {
        if (auto* router = Existing()) {
            router->RemoveServerToLocal(key);
        }
    };
}

NoltABManager::~NoltABManager() = default;

void NoltABManager::LoadVersionConf() {
    loadTables();
    if (!engine::Application::isEditor()) {
        loadBuildInConfig();
    }
}

void NoltABManager::loadTables() {
    jsonLocal = readVersions(localPath);
    jsonLocalSave = jsonLocal;
    jsonServer = readVersions(serverPath);
    jsonServerSave = jsonServer;
    UpdateForceFile();
}

void NoltABManager::UpdateForceFile() {
    jsonForce = readForceDigests(NoltPathUtil::ForceFileListOutPath());
}

void NoltABManager::loadBuildInConfig() {
    try {
        const std::string fileName = NoltBibConf::ResName();
        const std::string path = NoltPathUtil::GetABBuildinPath(fileName, false);
        if (!engine::File::Exists(engine::StreamingAssets::ToFilePath(path))) {
            Debuger::Wrn("no build-in container in this package", path);
            return;
        }
        const auto head = engine::AssetBundle::LoadFromFile(path, NoltBibConf::ResOffset);
        if (!head) {
            return;
        }
        const auto asset = head->LoadAsset<engine::TextAsset>(std::filesystem::path(fileName).stem().string());
        const auto bytes = asset ? std::vector<std::uint8_t>(asset->bytes().begin(), asset->bytes().end())
                                 : std::vector<std::uint8_t>();
        head->Unload(true);
        if (!asset) {
            return;
        }
        const auto config = BibContainerConfig::Read(bytes);
        NoltBibManager::OffsetMap offsets;
        NoltBibManager::NameMap newNames;
        for (const auto& entry : config.entries) {
            buildInMD5Map[entry.name] = entry.md5;
            offsets[entry.name] = entry.offset + NoltBibConf::ResConfLength;
            newNames[entry.name] = entry.newName;
        }
        if (config.oneFile) {
            NoltBibManager::Singleton().Init(config.encrypt, path, std::move(offsets));
        } else {
            NoltBibManager::Singleton().Init(config.encrypt, std::move(newNames));
        }
    } catch (const std::exception& error) {
        logError(error, "reading the build-in container configuration");
    }
}

std::string NoltABManager::FolderName(std::string_view resName) {
    const std::string name(resName);
    if (!NoltPathUtil::resLanguage().empty() && NoltResDepManager::Singleton().IsDefLanguage(name, "")) {
        return NoltPathUtil::resLanguage() + "/" + name;
    }
    return name;
}

std::string NoltABManager::ListKey(std::string_view resName) {
    std::string key = FolderName(resName);
    if (key.find('.') == std::string::npos) {
        key += NoltPathUtil::abSuffix;
    }
    return key;
}

std::optional<std::string> NoltABManager::GetForceFileMD5(std::string_view withFolderResName) const {
    std::string key(withFolderResName);
    if (key.find('.') == std::string::npos) {
        key += NoltPathUtil::abSuffix;
    }
    if (const auto forced = jsonForce.find(key); forced != jsonForce.end()) {
        return forced->second;
    }
    if (const auto buildIn = buildInMD5Map.find(key); buildIn != buildInMD5Map.end()) {
        return buildIn->second;
    }
    return std::nullopt;
}

void NoltABManager::LoadAB(const std::string& resName, const Callback& callback, ResPriority priority) {
    const std::string key = ListKey(resName);
    auto server = find(jsonServer, resName);
    auto local = find(jsonLocal, resName);
    if (!server && !local) {
        server = find(jsonServer, key);
        local = find(jsonLocal, key);
    }
    if (NoltAbcManager::Singleton().Contains(resName)) {
        NoltAbcManager::Singleton().LoadAssetBundleAsync(resName, callback, priority);
        return;
    }
    const auto forcedMd5 = GetForceFileMD5(FolderName(resName));
    const bool serverWanted = (!forcedMd5 || forcedMd5->empty()) && server && (!local || *local < *server) &&
                              !NoltLocalConfig::Singleton().FullPackage;
    if (callback) {
        callbackMap[key].push_back({resName, callback});
    }

    if (serverWanted) {
        if (NoltObbManager::Singleton().GetVersion(FolderName(resName)) < *server) {
            if (priority == ResPriority::Sync) {
                Debuger::Err("The server resources cannot be loaded synchronously, so read them from the local first",
                             resName);
                loadLocalCopy(key, resName);
            }
            priMap[key] = priority;
            download(key, resName);
            return;
        }
        NoltObbManager::Singleton().LoadAssetBundleAsync(
            resName, *server,
            [this, key, priority](const std::string&, const std::shared_ptr<engine::AssetBundle>& bundle) {
                onLocalABLoaded(key, bundle, priority);
            },
            priority);
        return;
    }
    const int version = local.value_or(0);
    const Callback checked = [this, key, resName, version,
                              priority](const std::string&, const std::shared_ptr<engine::AssetBundle>& bundle) {
        checkLocalABLoaded(key, resName, version, bundle, priority);
    };
    if (NoltPathUtil::IsInUpdateFolder(resName)) {
        NoltABLoader::Singleton().LoadAssetBundleAsync(resName, checked, priority);
    } else {
        NoltBibManager::Singleton().LoadAssetBundleAsync(resName, checked, priority);
    }
}

void NoltABManager::loadLocalCopy(const std::string& key, const std::string& resName) {
    if (!callbackMap.contains(key)) {
        return;
    }
    std::shared_ptr<engine::AssetBundle> bundle = NoltPathUtil::IsInUpdateFolder(resName)
                                                      ? NoltABLoader::Singleton().LoadAssetBundle(resName)
                                                      : NoltBibManager::Singleton().LoadAssetBundle(resName);
    if (!bundle) {
        bundle = NoltObbManager::Singleton().LoadAssetBundle(resName, 0);
    }
    if (bundle) {
        onLocalABLoaded(key, bundle, ResPriority::Sync);
    } else {
        onServerFailed(key, nullptr);
    }
}

void NoltABManager::download(const std::string& key, const std::string& resName) {
    // The callbacks carry the list key, whatever name the downloader reports back.
    NoltABDownLoader::Singleton().Load(
        resName, [this, key](const std::string&, const std::string&) { onServerSuccess(key); },
        [this, key](const std::string&, const std::string&, std::shared_ptr<engine::AssetBundle> bundle) {
            onServerFailed(key, bundle);
        },
        true);
}

void NoltABManager::checkLocalABLoaded(const std::string& key, const std::string& resName, int version,
                                       const std::shared_ptr<engine::AssetBundle>& bundle, ResPriority priority) {
    if (bundle) {
        onLocalABLoaded(key, bundle, priority);
        return;
    }
    NoltObbManager::Singleton().LoadAssetBundleAsync(
        resName, version,
        [this, key, priority](const std::string&, const std::shared_ptr<engine::AssetBundle>& found) {
            onLocalABLoaded(key, found, priority);
        },
        priority);
}

void NoltABManager::onLocalABLoaded(const std::string& key, const std::shared_ptr<engine::AssetBundle>& bundle,
                                    ResPriority priority) {
    const auto waiting = callbackMap.find(key);
    if (waiting == callbackMap.end()) {
        return;
    }
    if (bundle || priority == ResPriority::Sync) {
        callWaiting(key, bundle);
        return;
    }
    download(key, waiting->second.front().resName);
}

void NoltABManager::onServerSuccess(const std::string& key) {
    ResPriority priority = ResPriority::Async;
    if (const auto known = priMap.find(key); known != priMap.end()) {
        priority = known->second;
        priMap.erase(known);
    }
    const auto waiting = callbackMap.find(key);
    if (waiting == callbackMap.end()) {
        return;
    }
    const std::vector<Waiting> callbacks = std::move(waiting->second);
    callbackMap.erase(waiting);
    // The file is in the update folders now; the loader calls every waiting requester.
    for (const auto& request : callbacks) {
        NoltABLoader::Singleton().LoadAssetBundleAsync(request.resName, request.callback, priority);
    }
}

void NoltABManager::onServerFailed(const std::string& key, const std::shared_ptr<engine::AssetBundle>& bundle) {
    priMap.erase(key);
    callWaiting(key, bundle);
}

void NoltABManager::callWaiting(const std::string& key, const std::shared_ptr<engine::AssetBundle>& bundle) {
    const auto waiting = callbackMap.find(key);
    if (waiting == callbackMap.end()) {
        return;
    }
    const std::vector<Waiting> callbacks = std::move(waiting->second);
    callbackMap.erase(waiting);
    for (const auto& request : callbacks) {
        try {
            request.callback(request.resName, bundle);
        } catch (const std::exception& error) {
            Debuger::Err(std::string(error.what()) + "\n" + engine::Debug::TypeName(error));
        }
    }
}

void NoltABManager::SetServerVersion(const std::string& resName, const std::string& folder, int version) {
    const std::string key = withKey(resName, folder);
    jsonServer[key] = version;
    jsonChange.push_back({key, 1, version});
}

int NoltABManager::GetLocalVersion(const std::string& resName, const std::string& folder, bool includeObb) const {
    const std::string key = withKey(resName, folder);
    const int local = find(jsonLocal, key).value_or(-1);
    return includeObb ? std::max(local, NoltObbManager::Singleton().GetVersion(key)) : local;
}

int NoltABManager::GetServerVersion(const std::string& resName, const std::string& folder) const {
    return find(jsonServer, withKey(resName, folder)).value_or(-1);
}

void NoltABManager::RemoveServerToLocal(const std::string& withFolderName) {
    std::string key = withFolderName;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    auto found = jsonServer.find(key);
    if (found == jsonServer.end() && key.find('.') == std::string::npos) {
        key += NoltPathUtil::abSuffix;
        found = jsonServer.find(key);
    }
    if (found != jsonServer.end()) {
        const int version = found->second;
        jsonLocal[key] = version;
        jsonServer.erase(found);
        jsonChange.push_back({key, 2, version});
    }
    _SaveToLocalJson();
}

void NoltABManager::_SaveToLocalJson() {
    // The engine's clock is monotonic: a changed wall clock neither stops nor floods the saves.
    const double now = engine::Time::realtimeSinceStartup();
    if (!NoltABDownLoader::Singleton().IsFree() && lastSaveTime && now - *lastSaveTime <= saveCoolTime) {
        return;
    }
    lastSaveTime = now;
    saveJson(std::exchange(jsonChange, {}));
}

void NoltABManager::SaveVersionToDisk() {
    saveJson(std::exchange(jsonChange, {}));
}

void NoltABManager::saveJson(std::vector<Change> changes) {
    if (!thHandler->IsRunning()) {
        thHandler->Start(kWorkerIdleStop);
    }
    thHandler->PushHandler([this, changes = std::move(changes)](const std::any&) { threadSave(changes); });
}

void NoltABManager::threadSave(const std::vector<Change>& changes) {
    std::lock_guard guard(wirteLock);
    for (const auto& change : changes) {
        if (change.type == 1) {
            jsonServerSave[change.name] = change.ver;
        } else if (change.type == 2) {
            jsonServerSave.erase(change.name);
            jsonLocalSave[change.name] = change.ver;
        }
    }
    try {
        // Each list is written whole (temporary file, then rename): a crash keeps the old one.
        writeVersions(localPath, jsonLocalSave);
        writeVersions(serverPath, jsonServerSave);
    } catch (const std::exception& error) {
        // A pair of lists that may disagree is worse than none: the next start fetches again.
        std::error_code ignored;
        std::filesystem::remove(localPath, ignored);
        std::filesystem::remove(serverPath, ignored);
        std::ofstream log(localPath + "_errLog", std::ios::binary | std::ios::app);
        log << "时间:" << timestamp() << "\nab列表写入失败，已删除重新下载\nMessage:" << error.what()
            << "\nStackTrace:" << engine::Debug::TypeName(error) << "\n\n";
    }
}

void NoltABManager::FlushBeforeClear() {
    SaveVersionToDisk();
    thHandler->Stop();
}

void NoltABManager::ReloadAfterClear() {
    std::lock_guard guard(wirteLock);
    loadTables();
}

} // namespace nolt
