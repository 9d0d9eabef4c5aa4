#pragma once
// The process-wide HTTP loader. It queues fetches by path, merges requests for a path already in
// flight, runs them on at most 20 worker routines of the task manager that end after 30 s without
// work, and polls each transfer every 0.1 s of scaled time, so a time scale of 0 holds every
// request. Small bodies can be kept in a disk cache keyed by file name and version; a body is
// listed there only once it is whole on disk. Callbacks run on the main thread; main thread only.

#include "engine/core/Coroutine.h"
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
    struct Token {
        explicit Token() = default;
    };

public:
    using Bytes = NoltWWWNet::Bytes;
    // (path, success, body or null)
    using CompleteCallback = std::function<void(const std::string& path, bool ok, const Bytes& bytes)>;
    // (path, progress 0..1, body bytes received so far)
    using UpdateCallback = std::function<void(const std::string& path, float progress, std::uint64_t)>;
    using BytesCallback = std::function<void(const Bytes& bytes)>;
    using TextCallback = std::function<void(const std::optional<std::string>& text)>;

    static NoltWWWLoader& Singleton();
    // Made by Singleton only.
    explicit NoltWWWLoader(Token);

    // Transport switch: the engine's own request object instead of NoltWWWNet; read when a
    // request is queued.
    static inline bool useWWW = false;
    static constexpr const char* listName = "98.98";
    static constexpr std::int64_t MaxCacheFileSize = 1048576;
    static constexpr std::int64_t MaxCacheDiskSize = 10485760;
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

    void ClearCache();
    void clearCaheToMaxDiskSize() { ClearCache(); }

    [[nodiscard]] const std::string& cachePath() const { return cacheFolder; }
    // Cache key to stored version, in insertion order.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& cacheVersionMap() const {
        return cacheVersions;
    }
    [[nodiscard]] int nowCorNum() const { return workers; }
    // Paths waiting for a worker, head first.
    [[nodiscard]] const std::deque<std::string>& loadingList() const { return waiting; }
    [[nodiscard]] bool IsLoading(const std::string& path) const { return loadingMap.contains(path); }

private:
    struct loadInfo {
        std::vector<CompleteCallback> cmpCb;
        std::vector<UpdateCallback> updateCb;
        std::string version;
        bool useCache = false;
        bool use3w = false;
    };
    using InfoPtr = std::shared_ptr<loadInfo>;

    void initCache();
    void saveCacheList();
    engine::Coroutine loadQueue();
    engine::RoutinePtr loadUrl(const std::string& path);
    engine::Coroutine loadRequest(std::string path, bool engineTransport);
    void writeCache(const std::string& key, const loadInfo& info, const Bytes& body);

    [[nodiscard]] const std::string* listedVersion(const std::string& key) const;
    void setListed(const std::string& key, const std::string& version);
    void unlist(const std::string& key);
    static void callUpdate(const loadInfo& info, const std::string& path, float progress, std::uint64_t received);
    static void callComplete(const loadInfo& info, const std::string& path, bool ok, const Bytes& bytes);

    bool m_usecache = false;
    std::string cacheFolder;
    std::vector<std::pair<std::string, std::string>> cacheVersions;
    int workers = 0;
    std::map<std::string, InfoPtr, std::less<>> loadingMap;
    std::deque<std::string> waiting;
};

} // namespace nolt
