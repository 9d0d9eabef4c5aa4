#pragma once
// Brings the forced resource set up to date during start-up: fetches the forced list, selects
// what this device lacks, asks before a download over mobile data, fetches the files from
// rotating mirrors, and records them for the bundle router and the bookkeeping; the callback runs
// when the set is complete. A file is written whole (temporary name, then rename) only after its
// MD5 matched, and listed in a record only once written and flushed to the disk. The MD5 checks
// and the writes run on a few writer threads, the resume record (NoltLoadedFileRecord) saves on
// its own thread; everything else, callbacks included, on the main thread. Process-wide
// singleton, dropped when an update completes.

#include "foundation/JSONNodePtr.h"
#include "foundation/NoltFileEntry.h"
#include "startup/NoltBaseDownloader.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace nolt {

class JSONClass;
class NoltLoadedFileRecord;
class NoltThreadHandler;

class NoltForceFileList final : public NoltBaseDownloader {
public:
    static constexpr const char* kLanguageKey = "Force_File_Language_Key";
    static constexpr float kWatchdogPeriod = 5;
    static constexpr int kMaxAutoRetries = 4;
    // Enough writers that the MD5 checks and the file system's create and rename per file keep
    // up with the downloads.
    static constexpr int kWriters = 8;

    static NoltForceFileList& Singleton();
    NoltForceFileList();
    ~NoltForceFileList() override;

    void CheckUpdate(int localVersion, engine::Action callback);
    using NoltBaseDownloader::CheckUpdate;
    void SetDownloadUrl(std::vector<std::string> list) { downloadUrlList = std::move(list); }
    // The entries of the last list parsed in this process in the language's folder, with their
    // MD5; none before a list.
    [[nodiscard]] std::optional<std::vector<NoltFileEntry>> GetToDownloadLanguageFileList(const std::string& language);

    void Download() override;
    [[nodiscard]] std::string getDownloadUrl() override;
    void onLoadCmp(const std::string& path, bool success, const Bytes& data) override;
    void onLoadUpdate(const std::string& path, float progress, std::uint64_t loadedBytes) override;
    [[nodiscard]] const char* className() const override { return "NoltForceFileList"; }

    int ForceCheckVersion = 0;
    std::vector<std::string> downloadUrlList;
    std::int64_t totalSize = 0;
    std::int64_t loadedSize = 0;
    bool checkMD5 = true;
    bool hideLoading = false;
    std::map<std::string, NoltFileEntry> fileMap;
    // The keys of fileMap in list order, the order the files are requested in: a list that mixes
    // large and small files keeps the transfers mixed.
    std::vector<std::string> fileOrder;
    std::map<std::string, bool> loadedMap;
    int failedTimes = 0;
    int filesFailedTimes = 0;
    bool hasFailedFile = false;
    bool ended = false;
    int forceUrlIdx = 0;

private:
    enum class Checked { Written, Md5Mismatch, WriteFailed };
    struct WriteJob {
        std::string url;
        std::string path;
        bool bundle = false;
        std::string md5;
        Bytes data;
    };

    void listFailed(const std::string& path);
    void selectFiles(JSONNode& files);
    void startDownload();
    void checkTipFilesFailed();
    void downloadFileList(const std::string& mirror);
    [[nodiscard]] std::string getForceFileUrl() const;
    // Bodies received but not yet written count as in flight.
    [[nodiscard]] std::int64_t bytesInFlight() const;
    void reportProgress(std::int64_t inFlight) const;
    void onFileLoaded(const std::string& url, bool success, const Bytes& data);
    void onFileChecked(const std::string& url, Checked result, const std::string& detail);
    void requestFile(const std::string& url, const std::string& cacheVersion);
    void scheduleComplete();
    void tryComplete();
    void complete();
    // The written files reach the disk before a record names them.
    void recordable() const;
    void dispose();
    // Stores the language the check ran for: a change during the update brings the next check.
    void storeLanguage() const;
    void runCallback();

    void queueWrite(WriteJob job);
    void drainWrites();
    [[nodiscard]] static std::pair<Checked, std::string> check(const WriteJob& job);

    std::shared_ptr<JSONClass> newJson;
    std::string tmpLoadedPath;
    // The resource language when the update was decided.
    std::string checkedLanguage;
    // The resume record, with the recorder thread that saves it.
    std::unique_ptr<NoltLoadedFileRecord> tmpJson;
    std::shared_ptr<JSONClass> jsonForceUpdated;
    std::map<std::string, NoltFileEntry> filePathMap;
    std::map<std::string, std::int64_t> loadingSizeMap;
    float lastProgressTime = 0;
    std::int64_t fileFailedDelayId = 0;
    std::map<std::string, bool> md5FailedMap;
    // Files skipped because an interrupted run wrote them: they still need their records.
    int resumedCount = 0;
    bool writeErrorShown = false;

    // Results posted back to the main thread hold this weakly: a dropped list ignores them.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::mutex writeLock;
    std::deque<WriteJob> writeQueue;
    std::size_t nextWriter = 0;
    // Declared last: stopped before the queue and the lock go.
    std::vector<std::unique_ptr<NoltThreadHandler>> writers;
};

} // namespace nolt
