/*
 * Turns a JSON list into a download queue and keeps checking on it until nothing is missing.
 * onLoadCmp keeps the parsed array in fileArr; compareFiles matches it against the router's local
 * versions and fills fileList and m_totalSize, which the queueing and progress methods read. After
 * BeginBackDownload, downloadBackList and onCheckFailed alternate through one delayed call whose
 * id is checkId. Requests and delayed calls hold a weak token of alive, so a late callback does
 * nothing once the object is gone.
 */
#include "startup/NoltBackFileList.h"

#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltABDownLoader.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/DocumentReader.h"
#include "startup/GameSDK.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltVersionConfig.h"
#include "startup/TextFormat.h"

#include <algorithm>
#include <exception>

namespace nolt {

namespace {

// A listed "res" split into language folder and name: a "/" at index 1 or later separates them.
std::pair<std::string, std::string> splitRes(const std::string& res) {
    // "en/a.ab" gives "en" and "a.ab"; "/a.ab" stays whole as the name. Only the first slash
    // splits, so "en/x/a.ab" keeps "x/a.ab" as its name, and keyOf joins both parts back to the
    // listed text.
    const auto slash = res.find('/');
    if (slash == std::string::npos || slash == 0) {
        return {std::string(), res};
    }
    return {res.substr(0, slash), res.substr(slash + 1)};
}

// The file's key for the downloader and the router: folder "/" name, or the name without folder.
std::string keyOf(const NoltFileEntry& entry) {
    return entry.folder.empty() ? entry.resName : entry.folder + "/" + entry.resName;
}

// One list element as an entry; none for an element that is no record.
std::optional<NoltFileEntry> entryOf(DocumentReader& reader, JSONNode& item) {
    const auto record = reader.Record(item, "file");
    if (!record) {
        return std::nullopt;
    }
    auto [folder, name] = splitRes(reader.Text(*record, "res", "file"));
    // A negative size would run the progress backwards: it counts as 0.
    return NoltFileEntry{std::move(folder),
                         std::move(name),
                         reader.Int(*record, "ver", "file"),
                         reader.Int(*record, "level", "file"),
                         std::max(reader.Int(*record, "size", "file"), 0),
                         reader.Text(*record, "md5", "file")};
}

} // namespace

NoltBackFileList& NoltBackFileList::Singleton() {
    return engine::ResetSingleton<NoltBackFileList>();
}

void NoltBackFileList::Download() {
    // getOrgUrl advances urlIdx, so exactly one call per request lets the base's onLoadCmp see
    // when the mirrors are used up.
    const std::string url = TextFormat::Format(getOrgUrl(), NoltChannelManager::Channel(),
                                               NoltLocalConfig::Singleton().ConfigTag, std::to_string(mVersion)) +
                            "?" + NoltVersionConfig::RequestVersion();
    std::weak_ptr<int> token = alive;
    NoltWWWLoader::Singleton().Download(url, [this, token](const std::string& path, bool ok, const Bytes& bytes) {
        if (!token.expired()) {
            onLoadCmp(path, ok, bytes);
        }
    });
}

void NoltBackFileList::onLoadCmp(const std::string& path, bool success, const Bytes& data) {
    NoltBaseDownloader::onLoadCmp(path, success, data);
    // While Loaded is false the base has already requested the next mirror, so this completion
    // must leave the list alone.
    if (!Loaded) {
        return;
    }
    fileList.clear();
    JSONNodePtr document;
    if (success && data) {
        try {
            document = JSONNode::Parse(textOf(data));
        } catch (const std::exception& e) {
            Debuger::Err("NoltBackFileList list unreadable", path, e.what());
        }
    }
    // A failed pass, a parse error and a document without "files" or "urls" all leave files null
    // and share the retry below; fileArr keeps an earlier list meanwhile.
    const auto object = document ? document->AsObject() : nullptr;
    const auto files = object && object->ContainsKey("files") && object->ContainsKey("urls")
                           ? object->Get("files")->AsArray()
                           : nullptr;
    if (!files) {
        Debuger::Err("The download of the sneak list failed, please check the network link", path);
        if (auto* manager = NoltCoroutineManager::Singleton()) {
            std::weak_ptr<int> token = alive;
            manager->delayedCall(kListRetryDelay, [this, token] {
                if (!token.expired()) {
                    ReDownload();
                }
            });
        }
        return;
    }
    fileArr = files;
    auto& downloader = NoltABDownLoader::Singleton();
    // While the downloader is free nothing writes in the background folder: what a killed run
    // left half-written goes now.
    if (downloader.IsFree()) {
        engine::File::DeleteTemporaries(NoltPathUtil::abBackPath());
    }
    NoltABManager::Singleton().SaveVersionToDisk();
    downloader.SetDownLoadServers(downloadUrlList);
    if (mCallback) {
        mCallback();
    }
}

// Rebuilds fileList and the total from what is missing at this moment, not from the whole list: of
// two files with 300 and 200 bytes, the first being current, m_totalSize becomes 200.
void NoltBackFileList::compareFiles() {
    if (!fileArr) {
        return;
    }
    m_totalSize = 0;
    // Zero makes the next getLoadedSize count again instead of answering with the figure for the
    // former fileList.
    lastSizeFrame = 0;
    cacheLoadedSize = 0;
    fileList.clear();
    const std::string language = NoltPathUtil::resLanguage();
    auto& router = NoltABManager::Singleton();
    auto& downloader = NoltABDownLoader::Singleton();
    DocumentReader reader("background list");
    for (const auto& item : fileArr->Childs()) {
        auto entry = entryOf(reader, *item);
        if (!entry || (!entry->folder.empty() && entry->folder != language)) {
            continue;
        }
        // The downloader refuses a name that leaves the background folder: it is never queued.
        const std::string key = keyOf(*entry);
        if (const auto problem = engine::SafeName::ProblemOfRelativePath(key)) {
            Debuger::Err("NoltBackFileList refused the listed file", key, *problem);
            continue;
        }
        // Each accepted file is registered, current or not; only an older local version puts it
        // into fileList.
        downloader.AddFile(*entry);
        router.SetServerVersion(entry->resName, entry->folder, entry->version);
        if (router.GetLocalVersion(entry->resName, entry->folder) < entry->version) {
            m_totalSize += entry->size;
            fileList.push_back(std::move(*entry));
        }
    }
    reader.Report();
}

void NoltBackFileList::BeginBackDownload() {
    if (downloadStarted || !fileArr) {
        return;
    }
    downloadStarted = true;
    compareFiles();
    // Higher levels go first: 1, 5, 5 becomes 5, 5, 1, and the stable sort keeps the two fives in
    // list order.
    std::stable_sort(fileList.begin(), fileList.end(),
                     [](const NoltFileEntry& a, const NoltFileEntry& b) { return a.priority > b.priority; });
    NoltABDownLoader::Singleton().SetDownloadEnable(true);
    cancelCheck();
    if (auto* manager = NoltCoroutineManager::Singleton()) {
        std::weak_ptr<int> token = alive;
        checkId = manager->delayedCall(kStartDelay, [this, token] {
            if (!token.expired()) {
                // The call has fired, so its id is dropped and cancelCheck no longer tries to stop
                // it.
                checkId = 0;
                downloadBackList();
            }
        });
    }
}

void NoltBackFileList::downloadBackList() {
    Debuger::Log("-----------sneak run length", fileList.size());
    if (fileList.empty()) {
        cancelCheck();
        return;
    }
    auto& downloader = NoltABDownLoader::Singleton();
    for (const auto& entry : fileList) {
        // By key: a name listed bare and under the language folder is two files.
        downloader.Load(keyOf(entry), {}, {}, false);
    }
    scheduleCheck(kCheckPeriod);
}

void NoltBackFileList::onCheckFailed() {
    checkId = 0;
    auto& downloader = NoltABDownLoader::Singleton();
    // While the downloader is switched off the check only re-arms itself, and the stall count
    // stands still.
    if (!downloader.downloadEnabled()) {
        scheduleCheck(kCheckPeriod);
        return;
    }
    const std::int64_t left = totalSize() - getLoadedSize();
    // With 500 bytes left each time, the first check stores 500 with a count of 0, the next ten
    // raise it to 10 and the twelfth to 11, which is above kStallChecks: about 110 s in which no
    // file was finished.
    equialNum = left == lastLeftSize ? equialNum + 1 : 0;
    lastLeftSize = left;
    float delay = kCheckPeriod;
    const bool stalled = equialNum > kStallChecks;
    if (downloader.IsFree() || stalled) {
        if (stalled) {
            // The downloader is cleared and enabled before downloadBackList fills it anew, and the
            // new queue gets a full run of checks.
            downloader.ClearAll();
            downloader.SetDownloadEnable(true);
            equialNum = 0;
        }
        if (!GameSDK::Singleton().IsDiskLowMemory()) {
            // The router's versions decide whether the work is done, not the idle downloader. When
            // no file is behind any more, no further check is armed.
            compareFiles();
            if (!fileList.empty()) {
                downloadBackList();
                return;
            }
            Debuger::Log("-----------sneak is complete");
            return;
        }
        Debuger::Log("-----------If you don't have enough disk space, try again later");
        delay = kLowDiskPeriod;
    }
    scheduleCheck(delay);
}

void NoltBackFileList::scheduleCheck(float delay) {
    // Keeps one check pending at a time; a second one would raise the stall count twice as fast.
    cancelCheck();
    auto* manager = NoltCoroutineManager::Singleton();
    if (!manager) {
        return;
    }
    std::weak_ptr<int> token = alive;
    checkId = manager->delayedCall(delay, [this, token] {
        if (!token.expired()) {
            onCheckFailed();
        }
    });
}

void NoltBackFileList::cancelCheck() {
    if (checkId == 0) {
        return;
    }
    if (auto* manager = NoltCoroutineManager::Singleton()) {
        manager->stopCoroutine(checkId);
    }
    checkId = 0;
}

// Clearing downloadStarted lets BeginBackDownload run again, and fileArr stays, so the list needs
// no new fetch.
void NoltBackFileList::CancelDownload() {
    downloadStarted = false;
    NoltABDownLoader::Singleton().ClearAll();
    cancelCheck();
}

bool NoltBackFileList::IsDownloading() const {
    return downloadStarted && NoltABDownLoader::Singleton().downloadEnabled();
}

std::int64_t NoltBackFileList::totalSize() {
    return m_totalSize;
}

std::int64_t NoltBackFileList::getLoadedSize() {
    // -1 means that no comparison has run yet; if it is still -1 afterwards, there is no list.
    if (m_totalSize == -1) {
        compareFiles();
    }
    if (m_totalSize == -1) {
        return -1;
    }
    // Ends the counting once everything is loaded, and answers 0 for a total of 0.
    if (cacheLoadedSize >= m_totalSize) {
        return m_totalSize;
    }
    const int frame = engine::Time::frameCount();
    // A count walks the whole fileList, so it is reused for a few frames: one made in frame 100
    // answers frames 101 to 104, and frame 105 counts again.
    if (lastSizeFrame != 0 && frame - lastSizeFrame < kSizeFrames) {
        return cacheLoadedSize;
    }
    lastSizeFrame = frame;
    cacheLoadedSize = computeLoadedSize();
    return cacheLoadedSize;
}

// An entry adds its size only when the router's local version has reached the listed one, so a
// half-finished transfer adds nothing.
std::int64_t NoltBackFileList::computeLoadedSize() const {
    const auto& router = NoltABManager::Singleton();
    std::int64_t loaded = 0;
    for (const auto& entry : fileList) {
        if (router.GetLocalVersion(entry.resName, entry.folder) >= entry.version) {
            loaded += entry.size;
        }
    }
    return loaded;
}

// Reads fileArr directly and leaves fileList and the sizes alone; versions are announced to the
// router, but nothing is queued. No value means no list, while an empty vector means that the list
// has no file in that folder.
std::optional<std::vector<NoltFileEntry>> NoltBackFileList::GetToDownloadLanguageFileList(const std::string& language) {
    if (!fileArr) {
        return std::nullopt;
    }
    auto& router = NoltABManager::Singleton();
    DocumentReader reader("background list");
    std::vector<NoltFileEntry> entries;
    for (const auto& item : fileArr->Childs()) {
        auto entry = entryOf(reader, *item);
        if (!entry || entry->folder.empty() || entry->folder != language) {
            continue;
        }
        router.SetServerVersion(entry->resName, entry->folder, entry->version);
        entries.push_back(std::move(*entry));
    }
    return entries;
}

} // namespace nolt
