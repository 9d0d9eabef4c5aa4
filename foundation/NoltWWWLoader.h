#pragma once
// The process-wide HTTP loader. It queues fetches by path, merges requests for a path already in
// flight, runs them on at most 20 worker routines of the task manager that end after 30 s without
// work, and polls each transfer every 0.1 s of scaled time, so a time scale of 0 holds every
// request. Small bodies can be kept in a disk cache (NoltWWWCache) keyed by file name and version.
// Callbacks run on the main thread, each guarded on its own; a path leaves the in-flight table
// however its request routine ends. Main thread only.

#include "engine/core/Coroutine.h"
#include "foundation/NoltWWWCache.h"
#include "foundation/NoltWWWNet.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nolt {

class NoltWWWLoader {
public:
    using Bytes = NoltWWWNet::Bytes;
    // (path, success, body or null)
    using CompleteCallback = std::function<void(const std::string& path, bool ok, const Bytes& bytes)>;
    // (path, progress 0..1, body bytes received so far)
    using UpdateCallback = std::function<void(const std::string& path, float progress, std::uint64_t)>;
    using BytesCallback = std::function<void(const Bytes& bytes)>;
    using TextCallback = std::function<void(const std::optional<std::string>& text)>;

    static NoltWWWLoader& Singleton();
    NoltWWWLoader();

    // Transport switch: the engine's own request object instead of NoltWWWNet; read when a
    // request is queued.
    static inline bool useWWW = false;
    static constexpr const char* listName = NoltWWWCache::listName;
    static constexpr std::int64_t MaxCacheFileSize = NoltWWWCache::MaxCacheFileSize;
    static constexpr std::int64_t MaxCacheDiskSize = NoltWWWCache::MaxCacheDiskSize;
    static constexpr int MaxCorNum = 20;
    // Seconds of scaled time without progress after which a transfer is given up.
    static inline float TimeOut = 5;

    [[nodiscard]] bool UseCache() const { return m_usecache; }
    void SetUseCache(bool value);

    // Queues a fetch; a path already in flight only gains the callbacks. `version` is appended as
    // "?version"; `fromCache` allows the disk cache; `priority` puts the path at the queue's head.
    void Download(const std::string& path, CompleteCallback callback, UpdateCallback onUpdate = {},
                  const std::string& version = {}, bool fromCache = false, bool priority = false);
    // The body on success, null on failure.
    void DownLoad(const std::string& path, BytesCallback callback, const std::string& version = {});
    // The body as UTF-8 text on success, nothing on failure.
    void DownLoad(const std::string& path, TextCallback callback, const std::string& version = {});

    void ClearCache() { cache.Clear(); }
    void clearCaheToMaxDiskSize() { ClearCache(); }

    [[nodiscard]] const std::string& cachePath() const { return cache.Folder(); }
    // Cache key to stored version, in insertion order.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& cacheVersionMap() const {
        return cache.Versions();
    }
    [[nodiscard]] int nowCorNum() const { return flight->workers; }
    // Paths waiting for a worker, head first.
    [[nodiscard]] const std::deque<std::string>& loadingList() const { return waiting; }
    [[nodiscard]] bool IsLoading(const std::string& path) const { return flight->loadingMap.contains(path); }

private:
    struct loadInfo {
        std::vector<CompleteCallback> cmpCb;
        std::vector<UpdateCallback> updateCb;
        std::string version;
        bool useCache = false;
        bool use3w = false;
    };
    using InfoPtr = std::shared_ptr<loadInfo>;
    // What the worker and request routines keep straight even when they end early: shared, so a
    // routine that outlives the loader finds it gone.
    struct Flight {
        std::map<std::string, InfoPtr, std::less<>> loadingMap;
        int workers = 0;
    };
    class InFlight;
    class WorkerCount;

    void initCache();
    engine::Coroutine loadQueue();
    engine::RoutinePtr loadUrl(const std::string& path);
    engine::Coroutine loadRequest(std::string path, bool engineTransport);
    void writeCache(const std::string& key, const loadInfo& info, const Bytes& body);

    static void callUpdate(const loadInfo& info, const std::string& path, float progress, std::uint64_t received,
                           const std::string& where);
    static void callComplete(const loadInfo& info, const std::string& path, bool ok, const Bytes& bytes);

    bool m_usecache = false;
    NoltWWWCache cache;
    std::shared_ptr<Flight> flight = std::make_shared<Flight>();
    std::deque<std::string> waiting;
};

} // namespace nolt
