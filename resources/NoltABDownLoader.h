#pragma once
// Fetches single bundles from the resource server into the background folder: on demand for the
// bundle router and in bulk for the background download. Requests for one file share one
// download; important ones go to the queue's front; at most five workers run as per-frame tasks.
// The MD5 check and the write in the key-prefixed XOR format run on a writer thread; everything
// else, callbacks included, on the main thread. A file whose MD5 does not match is not written
// and its requesters get no bundle. As a bundle source it holds what its file list names, at the
// listed version, and an open fetches the file (at the queue's front) into the background folder,
// where the update-folder loader opens it. Process-wide singleton.

#include "engine/core/Coroutine.h"
#include "foundation/NoltFileEntry.h"
#include "resources/NoltABSource.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nolt {

class NoltThreadHandler;

class NoltABDownLoader final : public NoltABSource {
public:
    using SuccessCallback = std::function<void(const std::string& name, const std::string& folder)>;
    using FailedCallback = std::function<void(const std::string& name, const std::string& folder,
                                              std::shared_ptr<engine::AssetBundle> bundle)>;
    enum class WriteResult { Result_Success = 1, Result_Md5_Error = 2, Result_SaveDisk_Failed = 3 };
    static constexpr int kMaxWorkers = 5;

    static NoltABDownLoader& Singleton();
    NoltABDownLoader();
    ~NoltABDownLoader() override;

    void SetDownLoadServers(std::vector<std::string> urls);
    // Adds or replaces entries by key (folder "/" name): a name listed bare and under a language
    // folder is two files. An entry whose name or folder is no safe relative path is refused with
    // an error line.
    void SetFileList(const std::vector<NoltFileEntry>& entries);
    void AddFile(const NoltFileEntry& entry);
    // A bare name means the current language's variant when the bundle has one, as the router
    // reads it; a name with its folder means that file.
    void Load(const std::string& resName, SuccessCallback onSuccess, FailedCallback onFailed, bool important);
    void SetDownloadEnable(bool enable);
    void ClearAll();
    [[nodiscard]] bool IsFree() const;
    [[nodiscard]] int workerCount() const { return workers; }
    [[nodiscard]] bool downloadEnabled() const { return downloadEnable; }

    [[nodiscard]] int HeldVersion(const std::string& resName) override;
    // A download never completes at once: null.
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> Open(const std::string& resName, int version) override;
    // Reports the update-folder loader as where the file lies once fetched; a failed fetch
    // reports what Load's failure gives.
    void OpenAsync(const std::string& resName, int version, ResPriority priority, OnOpened onOpened) override;

    // Called after each successful write with the entry's key.
    std::function<void(const std::string& key)> OnWriteComplete;
    bool WriteFileInBackThread = true;

private:
    struct LoaderCb {
        NoltFileEntry entry;
        std::vector<SuccessCallback> successCb;
        std::vector<FailedCallback> failedCb;
    };
    struct WriteInfo {
        bool deal = false;
        WriteResult result = WriteResult::Result_Md5_Error;
    };
    struct SaveInfo {
        std::vector<std::uint8_t> data;
        NoltFileEntry entry;
        std::string path;
    };

    [[nodiscard]] static std::string keyOf(const NoltFileEntry& entry);
    // The key of the entry a requested name means, with ".9".
    [[nodiscard]] static std::string listedKey(const std::string& resName);
    [[nodiscard]] std::string urlOf(const NoltFileEntry& entry) const;
    engine::Coroutine worker();
    engine::Coroutine download(NoltFileEntry entry);
    void startWriter(SaveInfo info);
    void write(const SaveInfo& info);
    // Takes the result of the key's write when there is a new one.
    [[nodiscard]] bool takeWriteResult(const std::string& key, WriteResult& result);
    void finish(const std::string& key, WriteResult result, std::vector<std::uint8_t> data);
    static void fail(const LoaderCb& callbacks, const std::shared_ptr<engine::AssetBundle>& bundle);

    std::vector<std::string> serverUrlList;
    // By key: folder "/" name, or the name without folder.
    std::map<std::string, NoltFileEntry> backFileMap;
    std::deque<NoltFileEntry> toLoadList;
    std::map<std::string, LoaderCb> loadingMap;
    std::map<std::string, std::vector<std::uint8_t>> writingMap;
    std::map<std::string, WriteInfo> wroteMap;
    std::vector<std::int64_t> corIdList;
    int workers = 0;
    bool downloadEnable = false;
    // The writer thread uses the lock and wroteMap: it is stopped (declared last) before they go.
    mutable std::mutex wirteLock;
    std::unique_ptr<NoltThreadHandler> thHandler;
};

} // namespace nolt
