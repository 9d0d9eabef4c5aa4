/*
 * Runs a forced update from its list to the recorded files. onLoadCmp parses the list, selectFiles
 * puts what is missing into fileMap and fileOrder, and startDownload requests it from one mirror.
 * Arrived bodies pass through writeQueue to writer threads, which check and store them and post
 * the result to onFileChecked on the main thread. Once loadedMap covers fileMap, complete records
 * the update, destroys this object and runs the callback. Code after tryComplete must therefore
 * not touch members, and loader callbacks and delayed calls first test a weak token of alive.
 */
#include "startup/NoltForceFileList.h"

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONNumber.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltThreadHandler.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/DocumentReader.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltForceManager.h"
#include "startup/NoltLaunchFlowRecord.h"
#include "startup/NoltLoadedFileRecord.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltStartupTip.h"
#include "startup/TextFormat.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

namespace nolt {

namespace {

constexpr int kWriterPeriodMs = 1;
constexpr std::int64_t kWriterIdleStop = 30000;
constexpr float kCompleteDelay = 0.5f;

struct State {
    std::unique_ptr<NoltForceFileList> instance;
    // The last parsed list outlives the instance: a language download may come after the update.
    JSONNodePtr lastFileArr;
};

std::unique_ptr<NoltForceFileList>& instanceSlot() {
    return engine::ResetState<State>().instance;
}

// A stored JSON object, or an empty one when the file is missing or holds something else.
std::shared_ptr<JSONClass> loadObject(const std::string& path) {
    if (!engine::File::Exists(path)) {
        return std::make_shared<JSONClass>();
    }
    try {
        const auto root = JSONNode::LoadFromFile(path);
        if (auto object = root ? root->AsObject() : nullptr) {
            return object;
        }
    } catch (const std::exception& e) {
        Debuger::Err("NoltForceFileList unreadable", path, e.what());
    }
    return std::make_shared<JSONClass>();
}

std::string keyOf(const NoltFileEntry& entry) {
    return entry.folder.empty() ? entry.resName : entry.folder + "/" + entry.resName;
}

// A list entry split into language folder and name: a "/" at index 1 or later separates them.
std::pair<std::string, std::string> splitRes(const std::string& res) {
    const auto slash = res.find('/');
    if (slash == std::string::npos || slash == 0) {
        return {std::string(), res};
    }
    return {res.substr(0, slash), res.substr(slash + 1)};
}

JSONNodePtr& lastFileArr() {
    return engine::ResetState<State>().lastFileArr;
}

// The suffix decides whether check encodes the body before writing it.
bool isBundle(const std::string& key) {
    return key.ends_with(NoltPathUtil::abSuffix);
}

} // namespace

// Creates the object on demand, also after dispose has emptied the slot; such a new object starts
// with version 0 and no callback.
NoltForceFileList& NoltForceFileList::Singleton() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<NoltForceFileList>();
    }
    return *slot;
}

NoltForceFileList::NoltForceFileList()
    : tmpLoadedPath(NoltPathUtil::ForceFileTmpLoadedPath()),
      tmpJson(std::make_unique<NoltLoadedFileRecord>(tmpLoadedPath, NoltPathUtil::abforcepath())) {
    for (int i = 0; i < kWriters; ++i) {
        writers.push_back(std::make_unique<NoltThreadHandler>(kWriterPeriodMs));
    }
}

// The writers run drainWrites on this object's queue and lock, so they are stopped before those
// members are destroyed.
NoltForceFileList::~NoltForceFileList() {
    tmpJson->Stop();
    for (const auto& writer : writers) {
        writer->Stop();
    }
}

void NoltForceFileList::CheckUpdate(int localVersion, engine::Action callback) {
    Debuger::Log(std::string("startUp ") + className());
    mCallback = std::move(callback);
    checkedLanguage = NoltPathUtil::resLanguage();
    // The current language is the default, so a device that has stored none yet counts as
    // unchanged.
    const bool languageChanged = engine::PlayerPrefs::GetString(kLanguageKey, checkedLanguage) != checkedLanguage;
    const int version = mVersion;
    // Local version 5 against listed version 5 in the same language needs no download. A changed
    // language does even then, because selectFiles takes other folders for it, and
    // ForceCheckVersion asks for the list whatever the local version is.
    if (version > 0 && (localVersion < version || languageChanged || version == ForceCheckVersion)) {
        NoltLaunchFlowRecord::DoEvent(FlowEvent::CheckResUpdateResult, "1");
        Download();
        return;
    }
    NoltLaunchFlowRecord::DoEvent(FlowEvent::CheckResUpdateResult, "0");
    storeLanguage();
    runCallback();
}

void NoltForceFileList::Download() {
    std::weak_ptr<int> token = alive;
    NoltWWWLoader::Singleton().Download(getDownloadUrl(),
                                        [this, token](const std::string& path, bool ok, const Bytes& bytes) {
                                            if (!token.expired()) {
                                                onLoadCmp(path, ok, bytes);
                                            }
                                        });
}

std::string NoltForceFileList::getDownloadUrl() {
    // The version goes into the pattern and into the query, so a new version has a new URL even if
    // the pattern does not use it.
    const std::string version = std::to_string(mVersion);
    return TextFormat::Format(getOrgUrl(), NoltChannelManager::Channel(), NoltLocalConfig::Singleton().ConfigTag,
                              version) +
           "?" + version;
}

void NoltForceFileList::onLoadCmp(const std::string& path, bool success, const Bytes& data) {
    forceUrlIdx = 0;
    NoltBaseDownloader::onLoadCmp(path, success, data);
    if (!Loaded) {
        return;
    }
    // Drops what an earlier pass gathered. Emptying filePathMap makes late answers of that pass
    // unknown to onFileLoaded and onFileChecked, which then ignore them.
    ended = false;
    totalSize = 0;
    loadedSize = 0;
    resumedCount = 0;
    fileMap.clear();
    fileOrder.clear();
    loadedMap.clear();
    filePathMap.clear();
    loadingSizeMap.clear();
    if (!success || !data) {
        listFailed(path);
        return;
    }
    newJson = std::make_shared<JSONClass>();
    jsonForceUpdated = loadObject(NoltPathUtil::ForceFileListOutPath());
    // Brings back the progress of an interrupted run; selectFiles asks for it through Holds, so it
    // has to be loaded first.
    tmpJson->Reset(loadObject(tmpLoadedPath));
    JSONNodePtr document;
    try {
        document = JSONNode::Parse(textOf(data));
    } catch (const std::exception& e) {
        Debuger::Err("NoltForceFileList list unreadable", path, e.what());
    }
    const auto object = document ? document->AsObject() : nullptr;
    const auto files = object && object->ContainsKey("files") ? object->Get("files")->AsArray() : nullptr;
    if (!files) {
        Debuger::Log("The download failed, please check the network link json parsing failed", path);
        NoltStartupTip::Singleton().TipNoNetwork(className(), engine::Action([this] { ReDownload(); }), {});
        return;
    }
    lastFileArr() = files;
    // No write runs before the first pass: what a killed run left half-written goes now.
    engine::File::DeleteTemporaries(NoltPathUtil::abforcepath());
    selectFiles(*files);
    if (fileMap.empty()) {
        // Nothing is left to fetch, but files stored by an earlier run are not recorded yet, and
        // complete still has to do that. With no such files either, the device is up to date and
        // the object stays alive.
        if (resumedCount > 0) {
            tryComplete();
            return;
        }
        storeLanguage();
        runCallback();
        return;
    }
    if (engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
        // On mobile data nothing is requested until the player accepts the size shown, given in
        // whole KB.
        NoltStartupTip::Singleton().TipForceResUpdate(object->Get("title")->Value(), object->Get("tip")->Value(),
                                                      static_cast<double>(totalSize / 1024),
                                                      engine::Action([this] { startDownload(); }));
        return;
    }
    startDownload();
}

// Sorts each entry in steps: other languages, refused names and versions the package already
// covers drop out; the rest is noted in newJson, and only what is neither installed nor held from
// an earlier run is queued. With package version 10, an entry of version 10 is dropped and one of
// 11 goes on.
void NoltForceFileList::selectFiles(JSONNode& files) {
    DocumentReader reader("forced list");
    const std::string language = NoltPathUtil::resLanguage();
    const int packageVersion = NoltLocalConfig::Singleton().PacakgeForceResVersion;
    auto& router = NoltABManager::Singleton();
    for (const auto& item : files.Childs()) {
        const auto record = reader.Record(*item, "file");
        if (!record) {
            continue;
        }
        const std::string key = reader.Text(*record, "res", "file");
        auto [folder, name] = splitRes(key);
        if (!folder.empty() && folder != language) {
            continue;
        }
        // A listed name becomes a path in the forced folder: it must stay inside it.
        if (const auto problem = engine::SafeName::ProblemOfRelativePath(key)) {
            Debuger::Err("NoltForceFileList refused the listed file", key, *problem);
            continue;
        }
        // A negative size would run the progress backwards: it counts as 0.
        const int size = std::max(reader.Int(*record, "size", "file"), 0);
        NoltFileEntry entry{std::move(folder),
                            std::move(name),
                            reader.Int(*record, "ver", "file"),
                            0,
                            size,
                            reader.Text(*record, "md5", "file")};
        if (entry.version <= packageVersion) {
            continue;
        }
        auto stored = std::make_shared<JSONClass>();
        stored->Add("ver", JSONNodePtr(std::make_shared<JSONNumber>(entry.version)));
        stored->Add("md5", JSONNodePtr(entry.md5));
        // Noted before the checks below, because complete records all of newJson, including files
        // that are already installed.
        newJson->Add(key, JSONNodePtr(stored));
        if (router.GetForceFileMD5(key) == entry.md5) {
            continue;
        }
        // The first listing wins; a second one would count its size twice in totalSize and put the
        // key into fileOrder twice.
        if (fileMap.contains(key)) {
            Debuger::Err("fatal error duplicate strong resources detected", entry.resName);
            continue;
        }
        // An earlier run stored this file with the same MD5. It is left out of the download and
        // the total, but resumedCount tells onLoadCmp that recording is still due.
        if (tmpJson->Holds(key, entry.md5)) {
            ++resumedCount;
            continue;
        }
        totalSize += entry.size;
        // fileMap and fileOrder receive the same keys: downloadFileList walks the order and relies
        // on at() finding each one.
        fileMap.emplace(key, std::move(entry));
        fileOrder.push_back(key);
    }
    reader.Report();
}

void NoltForceFileList::listFailed(const std::string& path) {
    Debuger::Log("The download failed, please check the network link null", path);
    // Each automatic retry is a whole new pass over the list's mirrors. The counter returns to 0
    // before the player is asked, so a retry from the tip gets the full number again.
    if (failedTimes < kMaxAutoRetries) {
        ++failedTimes;
        Debuger::Log("Automatically download from a new one after failure>", failedTimes);
        ReDownload();
        return;
    }
    failedTimes = 0;
    NoltStartupTip::Singleton().TipNoNetwork(className(), engine::Action([this] { ReDownload(); }), {});
}

// Reads the list kept in State, so it still answers after dispose has dropped the object. Versions
// and MD5 sums are not compared: files already installed are returned too. No value means that no
// list was parsed, and an empty vector that the folder has no files.
std::optional<std::vector<NoltFileEntry>>
NoltForceFileList::GetToDownloadLanguageFileList(const std::string& language) {
    const JSONNodePtr files = lastFileArr();
    if (!files) {
        return std::nullopt;
    }
    DocumentReader reader("forced list");
    std::vector<NoltFileEntry> entries;
    for (const auto& item : files->Childs()) {
        const auto record = reader.Record(*item, "file");
        if (!record) {
            continue;
        }
        auto [folder, name] = splitRes(reader.Text(*record, "res", "file"));
        if (folder.empty() || folder != language) {
            continue;
        }
        entries.push_back({std::move(folder), std::move(name), reader.Int(*record, "ver", "file"),
                           reader.Int(*record, "level", "file"), std::max(reader.Int(*record, "size", "file"), 0),
                           reader.Text(*record, "md5", "file")});
    }
    return entries;
}

void NoltForceFileList::startDownload() {
    NoltLaunchFlowRecord::DoEvent(FlowEvent::UpdateRes,
                                  std::to_string(static_cast<int>(engine::Application::internetReachability())));
    writeErrorShown = false;
    checkTipFilesFailed();
    const std::string mirror = getForceFileUrl();
    // The mirror for this start is already chosen; the next start takes the following one. Three
    // mirrors are used as 0, 1, 2 and then 0 again.
    ++forceUrlIdx;
    if (forceUrlIdx >= static_cast<int>(downloadUrlList.size())) {
        forceUrlIdx = 0;
    }
    // Last: the pass may complete at once, which drops this list.
    downloadFileList(mirror);
}

void NoltForceFileList::checkTipFilesFailed() {
    const float now = engine::Time::time();
    // A restart needs both a failed file and a period without progress, so a failure waits while
    // other files are still moving.
    if (hasFailedFile && now - lastProgressTime > kWatchdogPeriod) {
        // Both are reset before startDownload, which calls this method again: that call then arms
        // the timer instead of restarting once more.
        hasFailedFile = false;
        lastProgressTime = now;
        if (filesFailedTimes >= kMaxAutoRetries) {
            filesFailedTimes = 0;
            // No timer is armed while the tip waits for the player; the startDownload behind it
            // arms one again.
            NoltStartupTip::Singleton().TipNoNetwork(className(), engine::Action([this] { startDownload(); }), {});
            return;
        }
        ++filesFailedTimes;
        Debuger::Wrn("failed automatic re download>", filesFailedTimes);
        startDownload();
        return;
    }
    auto* manager = NoltCoroutineManager::Singleton();
    if (!manager) {
        return;
    }
    manager->stopCoroutine(fileFailedDelayId);
    std::weak_ptr<int> token = alive;
    fileFailedDelayId = manager->delayedCall(kWatchdogPeriod, [this, token] {
        if (!token.expired()) {
            checkTipFilesFailed();
        }
    });
}

std::string NoltForceFileList::getForceFileUrl() const {
    if (downloadUrlList.empty()) {
        Debuger::Log(std::string("没有找到下载地址") + className());
        return {};
    }
    const auto index = static_cast<std::size_t>(forceUrlIdx);
    // An index beyond the end, as after a change to a shorter list, falls back to the first
    // mirror.
    return index < downloadUrlList.size() ? downloadUrlList[index] : downloadUrlList.front();
}

void NoltForceFileList::downloadFileList(const std::string& mirror) {
    ended = false;
    for (const auto& res : fileOrder) {
        const NoltFileEntry& entry = fileMap.at(res);
        const std::string key = keyOf(entry);
        // A restart requests only files that are not stored yet, now from the new mirror.
        if (loadedMap.contains(key)) {
            continue;
        }
        const std::string url = TextFormat::Format(NoltPathUtil::GetServerPath(mirror, key), entry.version);
        // Completions name only the URL, and this map leads back to the entry. URLs of an earlier
        // mirror stay in it, so their late answers still count.
        filePathMap[url] = entry;
        requestFile(url, entry.md5);
    }
    // A restart can find every file loaded, with no completion left that would trigger the end.
    tryComplete();
}

void NoltForceFileList::requestFile(const std::string& url, const std::string& cacheVersion) {
    std::weak_ptr<int> token = alive;
    NoltWWWLoader::Singleton().Download(
        url,
        [this, token](const std::string& path, bool ok, const Bytes& bytes) {
            if (!token.expired()) {
                onFileLoaded(path, ok, bytes);
            }
        },
        [this, token](const std::string& path, float progress, std::uint64_t loaded) {
            if (!token.expired()) {
                onLoadUpdate(path, progress, loaded);
            }
        },
        cacheVersion, false, false);
}

void NoltForceFileList::onLoadUpdate(const std::string& path, float progress, std::uint64_t) {
    lastProgressTime = engine::Time::time();
    const auto found = filePathMap.find(path);
    if (found == filePathMap.end()) {
        reportProgress(0);
        return;
    }
    // Uses the listed size, the same measure as totalSize: a file of 2000 bytes at 0.25 counts as
    // 500.
    loadingSizeMap[path] = static_cast<std::int64_t>(static_cast<double>(found->second.size) * progress);
    reportProgress(bytesInFlight());
}

std::int64_t NoltForceFileList::bytesInFlight() const {
    std::int64_t sum = 0;
    for (const auto& [url, size] : loadingSizeMap) {
        sum += size;
    }
    return sum;
}

void NoltForceFileList::reportProgress(std::int64_t inFlight) const {
    const float fraction =
        totalSize > 0 ? static_cast<float>(static_cast<double>(inFlight + loadedSize) / static_cast<double>(totalSize))
                      : 1;
    NoltStartupTip::Singleton().TipProgress(className(), fraction,
                                            hideLoading ? 0 : static_cast<double>(totalSize) / 1024, hideLoading);
}

void NoltForceFileList::onFileLoaded(const std::string& url, bool success, const Bytes& data) {
    const auto found = filePathMap.find(url);
    if (found == filePathMap.end()) {
        return;
    }
    // A body that arrived keeps counting until its check has written or refused it.
    if (!success || !data) {
        loadingSizeMap.erase(url);
        Debuger::Err("下载失败，请检查网络链接", url);
        // Only marks the failure; checkTipFilesFailed restarts the download once the other
        // transfers have gone quiet.
        hasFailedFile = true;
        return;
    }
    const std::string key = keyOf(found->second);
    queueWrite({url, NoltPathUtil::GetForceABPath(key), isBundle(key), found->second.md5, data});
}

void NoltForceFileList::onFileChecked(const std::string& url, Checked result, const std::string& detail) {
    const auto found = filePathMap.find(url);
    if (found == filePathMap.end()) {
        return;
    }
    const NoltFileEntry entry = found->second;
    loadingSizeMap.erase(url);
    if (result == Checked::Md5Mismatch) {
        Debuger::Err("文件MD5校验失败，重新下载", url, entry.md5, detail);
        // The first mismatch of a URL is fetched again at once. The second one clears the mark and
        // leaves the file to the watchdog, so a later pass over this URL has its own extra
        // attempt.
        if (md5FailedMap.emplace(url, true).second) {
            // A new cache version, so no copy kept along the way answers again.
            const auto ticks = engine::Engine::Instance().clock().LocalNow().Ticks();
            requestFile(url, entry.md5 + std::to_string(ticks));
            return;
        }
        md5FailedMap.erase(url);
        hasFailedFile = true;
        return;
    }
    if (result == Checked::WriteFailed) {
        Debuger::Err("写文件出错 ForceFileList", url, detail);
        // Many writes can fail together, and one tip is enough for them; startDownload allows the
        // next. hasFailedFile is not set here, so a write error by itself waits for the player and
        // not for the watchdog.
        if (!writeErrorShown) {
            writeErrorShown = true;
            NoltStartupTip::Singleton().TipWriteFileError(className(), engine::Action([this] { startDownload(); }), {});
        }
        return;
    }
    const std::string key = keyOf(entry);
    // After a restart the same file can arrive from two mirrors; its size must count once.
    if (!loadedMap.contains(key)) {
        loadedSize += entry.size;
    }
    // Entered only after the write succeeded, so that a later run can skip the file through Holds.
    tmpJson->Add(key, entry.md5);
    loadedMap[key] = true;
    lastProgressTime = engine::Time::time();
    // The transfers report only while they run: the last file's write brings the bar to the whole.
    reportProgress(bytesInFlight());
    scheduleComplete();
}

// Each stored file gets its own delayed call. Calls that come before the last file only save the
// progress record, and calls left over after completion find their token expired.
void NoltForceFileList::scheduleComplete() {
    auto* manager = NoltCoroutineManager::Singleton();
    if (!manager) {
        tryComplete();
        return;
    }
    std::weak_ptr<int> token = alive;
    manager->delayedCall(kCompleteDelay, [this, token] {
        if (!token.expired()) {
            tryComplete();
        }
    });
}

void NoltForceFileList::tryComplete() {
    if (ended) {
        return;
    }
    // Resumed files are in neither map, so an update that consists only of them passes here with 0
    // against 0.
    if (loadedMap.size() < fileMap.size()) {
        tmpJson->SaveWhenDue();
        return;
    }
    try {
        complete();
    } catch (const std::exception& e) {
        Debuger::Err(e.what(), engine::Debug::TypeName(e));
        NoltStartupTip::Singleton().TipForRestartGame("force file update end error", {});
    }
}

void NoltForceFileList::complete() {
    // A save still running would bring the record back after its removal below.
    tmpJson->Stop();
    recordable();
    auto& bookkeeping = NoltForceManager::Singleton();
    // The inner try keeps one unreadable record from stopping the others.
    for (const auto& [key, record] : newJson->GetEnumerator()) {
        try {
            bookkeeping.AddUpdateFile(key, record->Get("ver")->AsInt());
            // jsonForceUpdated starts from what earlier updates stored, so files that this list
            // does not name keep their entries.
            jsonForceUpdated->Add(key, record);
        } catch (const std::exception& e) {
            Debuger::Err(e.what(), engine::Debug::TypeName(e) + " recording " + key);
        }
    }
    // Files the bookkeeping does not name would never reach their readers: not done.
    if (!bookkeeping.UpdateEnd()) {
        throw std::runtime_error("the forced-update bookkeeping was not saved");
    }
    jsonForceUpdated->SaveToFile(NoltPathUtil::ForceFileListOutPath());
    NoltABManager::Singleton().UpdateForceFile();
    // Comes after the update is recorded: a throw further up leaves the progress record in place
    // for the next run to resume from.
    tmpJson->Remove();
    storeLanguage();
    ended = true;
    if (auto* manager = NoltCoroutineManager::Singleton()) {
        manager->stopCoroutine(fileFailedDelayId);
    }
    // dispose destroys this object and mCallback with it, so the callback moves to the stack
    // first. No member may be used after that call.
    engine::Action callback = std::move(mCallback);
    dispose();
    if (callback) {
        callback();
    }
}

void NoltForceFileList::recordable() const {
    engine::File::SyncFileSystem(NoltPathUtil::abforcepath());
}

// Destroys the object it is called on. alive goes with it, which turns delayed calls and loader
// answers still under way into no-ops.
void NoltForceFileList::dispose() {
    instanceSlot().reset();
}

void NoltForceFileList::storeLanguage() const {
    // Stores the language read in CheckUpdate, not the present one, so a switch made during the
    // update is noticed by the next check.
    engine::PlayerPrefs::SetString(kLanguageKey, checkedLanguage);
    engine::PlayerPrefs::Save();
}

void NoltForceFileList::runCallback() {
    if (mCallback) {
        mCallback();
    }
}

void NoltForceFileList::queueWrite(WriteJob job) {
    {
        std::lock_guard guard(writeLock);
        writeQueue.push_back(std::move(job));
    }
    // Any writer takes any queued job; the next one in turn is woken for this one.
    auto& writer = *writers[nextWriter++ % writers.size()];
    // A writer stops after idling, so it may have to be started again for this job.
    if (!writer.IsRunning()) {
        writer.Start(kWriterIdleStop);
    }
    writer.PushHandler([this](const std::any&) { drainWrites(); });
}

// A writer thread: every job queued so far, each result handed back to the main thread.
void NoltForceFileList::drainWrites() {
    for (;;) {
        WriteJob job;
        {
            // The lock covers only the taking of a job, so several writers can check and store
            // different files at the same time.
            std::lock_guard guard(writeLock);
            if (writeQueue.empty()) {
                return;
            }
            job = std::move(writeQueue.front());
            writeQueue.pop_front();
        }
        auto checked = check(job);
        // The result is handed over with a weak token that is tested on the main thread, where
        // dispose also runs, so the object cannot vanish between the test and the call.
        std::weak_ptr<int> token = alive;
        engine::MainThreadQueue::Instance().Post(
            [this, token, url = std::move(job.url), result = checked.first, detail = std::move(checked.second)] {
                if (!token.expired()) {
                    onFileChecked(url, result, detail);
                }
            });
    }
}

std::pair<NoltForceFileList::Checked, std::string> NoltForceFileList::check(const WriteJob& job) {
    // The sum is taken over the body as received, before Encode, so the list's MD5 describes the
    // unencoded file. A mismatch returns the computed sum for the log.
    const std::string md5 = NoltPathUtil::GetMd5(*job.data);
    if (md5 != job.md5) {
        return {Checked::Md5Mismatch, md5};
    }
    try {
        // A key such as "en/a.ab" needs the folder "en" before the file can be written.
        engine::Directory::Create(std::filesystem::path(job.path).parent_path().string());
        // Flushed together before a record names them (see recordable).
        if (job.bundle) {
            engine::File::WriteAllBytesDeferred(job.path, EncryptFileWriter::Encode(*job.data));
        } else {
            engine::File::WriteAllBytesDeferred(job.path, *job.data);
        }
    } catch (const std::exception& e) {
        // Reported as a result instead of leaving the writer thread as an exception, so the main
        // thread can show the tip.
        return {Checked::WriteFailed, e.what()};
    }
    return {Checked::Written, {}};
}

} // namespace nolt
