#pragma once
// The optional background resource set that the game downloads while it runs: fetches the list,
// registers its files with the missing-bundle downloader and the bundle router, queues what this
// device lacks by priority and watches the download every 10 s (15 s while storage is low),
// restarting a stalled downloader. A failed or malformed list is fetched again every 10 s.
// The start-up sequence only configures it; the game begins the download. Process-wide
// singleton; main thread.

#include "foundation/JSONNodePtr.h"
#include "foundation/NoltFileEntry.h"
#include "startup/NoltBaseDownloader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nolt {

class NoltBackFileList final : public NoltBaseDownloader {
public:
    static constexpr const char* DownloadType_Back = "back";
    static constexpr const char* DownloadType_hand = "hand";
    static constexpr const char* DownloadType_Notice = "notice";
    static constexpr float kCheckPeriod = 10;
    static constexpr float kLowDiskPeriod = 15;
    static constexpr float kStartDelay = 3;
    static constexpr float kListRetryDelay = 10;
    // Unchanged checks in a row after which the downloader counts as stalled.
    static constexpr int kStallChecks = 10;
    static constexpr int kSizeFrames = 5;

    static NoltBackFileList& Singleton();

    void SetDownloadUrl(std::vector<std::string> list) { downloadUrlList = std::move(list); }
    [[nodiscard]] bool IsFileListLoaded() const { return static_cast<bool>(fileArr); }
    // Once until cancelled; without a loaded list it does nothing and a later call works.
    void BeginBackDownload();
    void CancelDownload();
    [[nodiscard]] bool IsDownloading() const;
    // Bytes to fetch as of the last comparison; -1 without a list.
    [[nodiscard]] std::int64_t totalSize();
    // Bytes of those fetched since; -1 without a list.
    [[nodiscard]] std::int64_t getLoadedSize();
    [[nodiscard]] bool isAllLoaded() { return getLoadedSize() >= totalSize(); }
    // The list's files in the language's folder, in list order; none before a list has loaded.
    [[nodiscard]] std::optional<std::vector<NoltFileEntry>> GetToDownloadLanguageFileList(const std::string& language);

    void Download() override;
    void onLoadCmp(const std::string& path, bool success, const Bytes& data) override;
    [[nodiscard]] const char* className() const override { return "NoltBackFileList"; }

    std::vector<NoltFileEntry> fileList;
    std::vector<std::string> downloadUrlList;
    std::string downloadType;
    bool downloadStarted = false;
    std::int64_t checkId = 0;
    std::int32_t lastSizeFrame = 0;
    std::int64_t cacheLoadedSize = 0;
    std::int32_t equialNum = 0;
    std::int64_t lastLeftSize = 0;

private:
    void compareFiles();
    void downloadBackList();
    void onCheckFailed();
    void scheduleCheck(float delay);
    void cancelCheck();
    [[nodiscard]] std::int64_t computeLoadedSize() const;

    JSONNodePtr fileArr;
    std::int64_t m_totalSize = -1;
    // Delayed calls hold this weakly: a dropped list ignores them.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

} // namespace nolt
