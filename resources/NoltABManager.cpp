/*
 * Picks a source for each bundle request and keeps the version lists that steer the choice. LoadAB
 * parks the callback under the list key and builds a route of steps; follow asks one source and
 * arrived either delivers the result or moves to the next step. A finished download is opened from
 * the source it was written into. The main thread changes the live tables and queues each change,
 * while the worker replays the queue onto separate save tables and writes those. A storage clear
 * needs the order flush, stop the worker, clear, reload.
 */
#include "resources/NoltABManager.h"

#include "engine/app/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "foundation/GuardedCall.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"
#include "foundation/NoltThreadHandler.h"
#include "resources/NoltABDownLoader.h"
#include "resources/NoltABLoader.h"
#include "resources/NoltAbcManager.h"
#include "resources/NoltBibManager.h"
#include "resources/NoltObbManager.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace nolt {

namespace {
constexpr int kWorkerPeriodMs = 100;
constexpr std::int64_t kWorkerIdleStop = 600000;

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
        // An error halfway leaves some keys filled; a partly read list would pass for a complete
        // one.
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
            // Entries without a digest are left out, so GetForceFileMD5 can still fall back to the
            // build-in table for them.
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

// Catches nothing itself: an exception while saving passes to threadSave, which then removes both
// lists.
void writeVersions(const std::string& path, const NoltABManager::VersionTable& table) {
    auto object = std::make_shared<JSONClass>();
    for (const auto& [key, version] : table) {
        object->Add(key, std::make_shared<JSONNumber>(version));
    }
    object->SaveToFile(path);
}

// Absent is kept apart from version 0, which a list may really hold. The tables compare with
// std::less<>, so a string_view is looked up without building a string.
template <class Table> auto find(const Table& table, std::string_view key) -> std::optional<int> {
    const auto it = table.find(key);
    return it == table.end() ? std::nullopt : std::optional<int>(it->second);
}

// Joins folder and name only: "main.9" in "en" gives "en/main.9". Unlike ListKey it adds no
// suffix, so callers pass the name as the lists spell it.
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

struct State {
    bool fullPackage = true;
};

// Held outside the router object, so start-up can set the flag without constructing the router and
// thereby reading the lists.
bool& fullPackageFlag() {
    return engine::ResetState<State>().fullPackage;
}
} // namespace

NoltABManager& NoltABManager::Singleton() {
    return engine::ResetSingleton<NoltABManager>();
}

void NoltABManager::SetFullPackage(bool fullPackage) {
    fullPackageFlag() = fullPackage;
}

bool NoltABManager::IsFullPackage() {
    return fullPackageFlag();
}

NoltABManager::NoltABManager()
    : localPath(NoltPathUtil::BackLocalConfigPath()), serverPath(NoltPathUtil::BackServerConfigPath()),
      thHandler(std::make_unique<NoltThreadHandler>(kWorkerPeriodMs)) {
    // Moves a written file from the server list to the local list. The lambda looks the router up
    // when it is called and stores no pointer to it.
    NoltABDownLoader::Singleton().OnWriteComplete = [](const std::string& key) {
        Singleton().RemoveServerToLocal(key);
    };
    NoltPathUtil::OnClear().Add(NoltPathUtil::ClearEvent::Handler::Bind(this, &NoltABManager::onStorageClear));
    LoadVersionConf();
}

NoltABManager::~NoltABManager() {
    // Must bind the same object and method as the constructor did, or a later clear would call
    // into a destroyed router.
    NoltPathUtil::OnClear().Remove(NoltPathUtil::ClearEvent::Handler::Bind(this, &NoltABManager::onStorageClear));
}

void NoltABManager::LoadVersionConf() {
    loadTables();
    // Kept out of loadTables: a reload after a clear reads the lists on disk again but leaves the
    // build-in digests as they are.
    buildInMD5Map = NoltBibManager::Singleton().MD5Map();
}

void NoltABManager::loadTables() {
    jsonLocal = readVersions(localPath);
    // The save tables must start as full copies, because threadSave writes them whole and an entry
    // lacking here would vanish from disk at the next save.
    jsonLocalSave = jsonLocal;
    jsonServer = readVersions(serverPath);
    jsonServerSave = jsonServer;
    // What a clear left on disk is all there is.
    forceAdded.clear();
    // Runs after the additions were dropped; otherwise they would be laid over the freshly read
    // file again.
    UpdateForceFile();
}

void NoltABManager::UpdateForceFile() {
    jsonForce = readForceDigests(NoltPathUtil::ForceFileListOutPath());
    // Additions not yet saved are missing from the file, so they are put back on top and win over
    // an older digest of the same key.
    for (const auto& [key, file] : forceAdded) {
        jsonForce[key] = file.second;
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
    // The dot is looked for in the whole key, folder included: "ui/main" becomes "ui/main.9",
    // while "ui/main.txt" stays as it is.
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
    // An entry with an empty digest still counts as found and hides the build-in one;
    // wantsServerCopy then treats the file as not forced.
    if (const auto forced = jsonForce.find(key); forced != jsonForce.end()) {
        return forced->second;
    }
    if (const auto buildIn = buildInMD5Map.find(key); buildIn != buildInMD5Map.end()) {
        return buildIn->second;
    }
    return std::nullopt;
}

void NoltABManager::AddForceFile(const std::string& key, int version, const std::string& md5) {
    jsonForce[key] = md5;
    forceAdded[key] = {version, md5};
}

void NoltABManager::SaveForceFile() {
    if (forceAdded.empty()) {
        return;
    }
    const std::string path = NoltPathUtil::ForceFileListOutPath();
    try {
        // The forced update's members are kept: the file is read back and written whole.
        JSONNodePtr root = engine::File::Exists(path) ? JSONNode::LoadFromFile(path) : nullptr;
        auto object = root ? root->AsObject() : nullptr;
        // A missing file, or one whose root is not an object, starts a new list that holds just
        // the additions.
        if (!object) {
            object = std::make_shared<JSONClass>();
        }
        for (const auto& [key, file] : forceAdded) {
            auto stored = std::make_shared<JSONClass>();
            stored->Add("ver", std::make_shared<JSONNumber>(file.first));
            stored->Add("md5", JSONNodePtr(file.second));
            object->Add(key, JSONNodePtr(stored));
        }
        object->SaveToFile(path);
    } catch (const std::exception& error) {
        logError(error, "writing " + path);
        return;
    }
    forceAdded.clear();
}

// The lists may hold a name as requested or as its list key. The key is tried only when the
// requested spelling is in neither list, so both versions come from the same spelling. With "ui.9"
// at 5 on the server list, a request for "ui" finds nothing at first and then 5.
NoltABManager::Versions NoltABManager::versionsOf(const std::string& resName, const std::string& key) const {
    Versions versions{find(jsonServer, resName), find(jsonLocal, resName)};
    if (!versions.server && !versions.local) {
        versions = {find(jsonServer, key), find(jsonLocal, key)};
    }
    return versions;
}

bool NoltABManager::wantsServerCopy(const std::string& resName, const Versions& versions) const {
    // Files of the forced set and of the build-in container are kept current by the forced update.
    const auto forcedMd5 = GetForceFileMD5(FolderName(resName));
    if (forcedMd5 && !forcedMd5->empty()) {
        return false;
    }
    // Local 3 and server 5 wants the server copy, as does server 1 with no local entry; 5 against
    // 5 does not. A true result implies a server version, which LoadAB relies on when it
    // dereferences it.
    return versions.server && (!versions.local || *versions.local < *versions.server) && !IsFullPackage();
}

void NoltABManager::LoadAB(const std::string& resName, Callback callback, ResPriority priority) {
    auto& codePackage = NoltAbcManager::Singleton();
    auto& expansion = NoltObbManager::Singleton();
    auto& updateFolders = NoltABLoader::Singleton();
    auto& buildIn = NoltBibManager::Singleton();
    auto& downloads = NoltABDownLoader::Singleton();

    const std::string key = ListKey(resName);
    const Versions versions = versionsOf(resName, key);
    // 1. The code-package container serves what it holds, whatever the versions say.
    if (codePackage.HeldVersion(resName) != NoltABSource::kNone) {
        // This path bypasses callbackMap: the callback travels with the open call, so it neither
        // joins nor releases requesters waiting under the same key.
        codePackage.OpenAsync(resName, 0, priority,
                              [resName, callback = std::move(callback)](const NoltABSource::Opened& opened) {
                                  if (callback) {
                                      GuardedCall([&] { callback(resName, opened.bundle); });
                                  }
                              });
        return;
    }
    // Parked before any source is asked, because a source may answer inside the call and arrived
    // drops an answer nobody waits for. A request without a callback can still start a download
    // but gets no bundle opened from it.
    if (callback) {
        callbackMap[key].push_back({resName, std::move(callback)});
    }
    const bool sync = priority == ResPriority::Sync;
    NoltABSource& onDevice =
        updateFolders.HeldVersion(resName) != NoltABSource::kNone ? static_cast<NoltABSource&>(updateFolders) : buildIn;
    // A Sync request never waits for a download: a local miss reaches it as nothing.
    const auto thenDownload = [&](std::vector<Step> steps) {
        // With local version 4 and no server version, an asynchronous request asks the device
        // copy, then the expansion file at 4, then the downloader at 0. A Sync request stops after
        // the expansion file.
        if (!sync) {
            steps.push_back({&downloads, versions.server.value_or(0)});
        }
        return steps;
    };
    auto route = std::make_shared<Route>(Route{key, resName, priority, {}});

    if (!wantsServerCopy(resName, versions)) {
        // 2. The update folders or the build-in container, then the expansion file at the local
        // version, then a download.
        route->steps = thenDownload({{&onDevice, 0}, {&expansion, versions.local.value_or(0)}});
    } else if (expansion.HeldVersion(resName) >= *versions.server) {
        // 3. A newer server version the expansion file holds; failing that, a download.
        route->steps = thenDownload({{&expansion, *versions.server}});
    } else {
        // 4. A newer server version only a download brings. Sync gets the local copy at once,
        // and the download serves the next load.
        if (sync) {
            // The immediate delivery below empties the whole waiting list of this key, earlier
            // asynchronous requesters included. The download is still started afterwards; unless
            // someone asks again meanwhile, its arrival finds no requester and only the file
            // remains.
            Debuger::Err("The server resources cannot be loaded synchronously, so read them from the local first",
                         resName);
            deliverAtOnce(key, resName, {{&onDevice, 0}, {&expansion, 0}});
        }
        // Remembered for the moment the file is in. A later request for the same key overwrites
        // it, so the newest priority counts.
        priMap[key] = priority;
        route->steps = {{&downloads, *versions.server}};
    }
    follow(route);
}

void NoltABManager::follow(const std::shared_ptr<Route>& route) {
    // The index moves on before the source is asked: the answer may come inside the call, and
    // arrived reads the step just before next. A step must remain here; LoadAB builds no empty
    // route, and arrived checks before coming back.
    const Step step = route->steps[route->next++];
    step.source->OpenAsync(route->resName, step.version, route->priority,
                           [this, route](const NoltABSource::Opened& opened) { arrived(route, opened); });
}

void NoltABManager::arrived(const std::shared_ptr<Route>& route, const NoltABSource::Opened& opened) {
    const bool downloaded = route->steps[route->next - 1].source == &NoltABDownLoader::Singleton();
    ResPriority openPriority = ResPriority::Async;
    // Done ahead of the check for waiting requesters, so the stored priority is removed even when
    // nobody waits any more. Downloads without a stored priority open as Async.
    if (const auto known = priMap.find(route->key); downloaded && known != priMap.end()) {
        openPriority = known->second;
        priMap.erase(known);
    }
    // Served meanwhile by another route, or never asked for with a callback.
    if (!callbackMap.contains(route->key)) {
        return;
    }
    // A download brings a file, not a bundle: fetchedInto is the source that now holds it. What
    // that source opens is final, even null, and the remaining steps are not tried.
    if (opened.fetchedInto) {
        // The requesters leave the table now: a second report of the same download finds none.
        opened.fetchedInto->OpenAsync(route->resName, 0, openPriority,
                                      [requesters = takeWaiting(route->key)](const NoltABSource::Opened& fetched) {
                                          call(requesters, fetched.bundle);
                                      });
        return;
    }
    // Null with steps left moves on to the next source; null from the last step is delivered, so
    // the requesters hear of the failure instead of waiting.
    if (opened.bundle || route->next == route->steps.size()) {
        callWaiting(route->key, opened.bundle);
        return;
    }
    follow(route);
}

void NoltABManager::deliverAtOnce(const std::string& key, const std::string& resName, const std::vector<Step>& steps) {
    if (!callbackMap.contains(key)) {
        return;
    }
    std::shared_ptr<engine::AssetBundle> bundle;
    for (const auto& step : steps) {
        // The first source that yields a bundle ends the search. The blocking Open is used so that
        // the result is there before LoadAB returns.
        if (!bundle) {
            bundle = step.source->Open(resName, step.version);
        }
    }
    callWaiting(key, bundle);
}

std::vector<NoltABManager::Waiting> NoltABManager::takeWaiting(const std::string& key) {
    std::vector<Waiting> requesters;
    if (const auto waiting = callbackMap.find(key); waiting != callbackMap.end()) {
        // Taken out of the map before any callback runs: a callback that asks for the same bundle
        // again starts a new list instead of growing the one being walked.
        requesters = std::move(waiting->second);
        callbackMap.erase(waiting);
    }
    return requesters;
}

void NoltABManager::call(const std::vector<Waiting>& requesters, const std::shared_ptr<engine::AssetBundle>& bundle) {
    // The requesters share one bundle, but each gets back the spelling it asked with.
    for (const auto& request : requesters) {
        GuardedCall([&] { request.callback(request.resName, bundle); });
    }
}

void NoltABManager::callWaiting(const std::string& key, const std::shared_ptr<engine::AssetBundle>& bundle) {
    call(takeWaiting(key), bundle);
}

void NoltABManager::SetServerVersion(const std::string& resName, const std::string& folder, int version) {
    const std::string key = withKey(resName, folder);
    jsonServer[key] = version;
    // Only queued here. The live table changes at once, the file on disk with the next save.
    jsonChange.push_back({key, ChangeType::ServerVersion, version});
}

int NoltABManager::GetLocalVersion(const std::string& resName, const std::string& folder, bool includeObb) const {
    const std::string key = withKey(resName, folder);
    // -1 stands for no entry, so any listed version from 0 up wins: local 3 with 5 in the
    // expansion file gives 5, and no local entry with 2 there gives 2.
    const int local = find(jsonLocal, key).value_or(-1);
    return includeObb ? std::max(local, NoltObbManager::Singleton().GetVersion(key)) : local;
}

int NoltABManager::GetServerVersion(const std::string& resName, const std::string& folder) const {
    return find(jsonServer, withKey(resName, folder)).value_or(-1);
}

void NoltABManager::RemoveServerToLocal(const std::string& withFolderName) {
    std::string key = withFolderName;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // beyond ASCII can have as plain char.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    auto found = jsonServer.find(key);
    // A second try with the suffix: "UI/Main" is lowered to "ui/main" and, if that is not listed,
    // looked up as "ui/main.9".
    if (found == jsonServer.end() && key.find('.') == std::string::npos) {
        key += NoltPathUtil::abSuffix;
        found = jsonServer.find(key);
    }
    if (found != jsonServer.end()) {
        // Copied first, because the erase below invalidates the iterator.
        const int version = found->second;
        jsonLocal[key] = version;
        jsonServer.erase(found);
        jsonChange.push_back({key, ChangeType::Downloaded, version});
    }
    // Runs for an unlisted key too, which gives changes held back earlier another chance to be
    // written.
    _SaveToLocalJson();
}

void NoltABManager::_SaveToLocalJson() {
    // The engine's clock is monotonic: a changed wall clock neither stops nor floods the saves.
    const double now = engine::Time::realtimeSinceStartup();
    // Waits only when the downloader is busy, a save has been made and at most 30 s have passed.
    // After a save at 100 s, a change at 110 s stays in jsonChange and goes out with one at 131 s.
    // With the downloader free, the save happens at once.
    if (!NoltABDownLoader::Singleton().IsFree() && lastSaveTime && now - *lastSaveTime <= saveCoolTime) {
        return;
    }
    lastSaveTime = now;
    // Hands the queue over and leaves it empty, so each change goes to the worker once.
    saveJson(std::exchange(jsonChange, {}));
}

void NoltABManager::SaveVersionToDisk() {
    // Ignores the waiting time and leaves lastSaveTime alone.
    saveJson(std::exchange(jsonChange, {}));
}

void NoltABManager::saveJson(std::vector<Change> changes) {
    // FlushBeforeClear stops the worker, so the first save after a clear has to start it again.
    if (!thHandler->IsRunning()) {
        thHandler->Start(kWorkerIdleStop);
    }
    // The batch moves into the handler, so the worker does not touch jsonChange, which belongs to
    // the main thread. An empty batch still rewrites both lists.
    thHandler->PushHandler([this, changes = std::move(changes)](const std::any&) { threadSave(changes); });
}

void NoltABManager::threadSave(const std::vector<Change>& changes) {
    // Shares the lock with ReloadAfterClear, which replaces the save tables used here.
    std::lock_guard guard(wirteLock);
    // Replayed in queue order: a server version 5 followed by its download leaves the key in the
    // local list alone. The other way round, the key would end up in both lists.
    for (const auto& change : changes) {
        if (change.type == ChangeType::ServerVersion) {
            jsonServerSave[change.name] = change.ver;
        } else if (change.type == ChangeType::Downloaded) {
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
        // The error_code overload keeps a failed removal from throwing on the worker. The save
        // tables stay filled in memory, so a later save in this run writes both lists whole again.
        std::filesystem::remove(localPath, ignored);
        std::filesystem::remove(serverPath, ignored);
        const std::string entry = "时间:" + timestamp() + "\nab列表写入失败，已删除重新下载\nMessage:" + error.what() +
                                  "\nStackTrace:" + engine::Debug::TypeName(error) + "\n\n";
        try {
            engine::File::AppendAllText(localPath + "_errLog", entry);
        } catch (const std::exception&) {
            // The error file is a courtesy; the lists are already gone either way.
        }
    }
}

void NoltABManager::FlushBeforeClear() {
    // Has to happen before the clear, because the reload afterwards drops additions that are not
    // yet in the file.
    SaveForceFile();
    SaveVersionToDisk();
    // Comes after the last batch was pushed. A writer still at work during the clear could put
    // lists back on disk.
    thHandler->Stop();
}

void NoltABManager::ReloadAfterClear() {
    std::lock_guard guard(wirteLock);
    loadTables();
}

void NoltABManager::onStorageClear(NoltPathUtil::ClearPhase phase) {
    if (phase == NoltPathUtil::ClearPhase::Before) {
        FlushBeforeClear();
    } else {
        ReloadAfterClear();
    }
}

} // namespace nolt
