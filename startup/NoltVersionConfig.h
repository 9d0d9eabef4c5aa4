#pragma once
// The server's version configuration that steers every start: versions, maintenance and repair,
// languages, the review mark and the URL lists of every other start-up document. Read once per
// start; its callback runs only after a document with "app" was read. A failed pass is retried
// automatically four times, then the no-network prompt offers another round of five or quits.
// A per-build member "config_<buildId>" replaces the document, or redirects to another URL
// once per process. The archive password ("byteCode") never reaches a log line.
// Process-wide singleton; main thread.

#include "foundation/JSONNodePtr.h"
#include "startup/NoltBaseDownloader.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class JSONClass;

class NoltVersionConfig final : public NoltBaseDownloader {
public:
    static NoltVersionConfig& Singleton();

    // The review mark: false at process start; once raised it stays raised (a fresh world starts
    // without it).
    [[nodiscard]] static bool IsUnderMark();
    static void SetIsUnderMark();

    void Download() override;
    void onLoadCmp(const std::string& path, bool success, const Bytes& data) override;

    [[nodiscard]] const char* className() const override { return "NoltVersionConfig"; }

    // The document's text for a log line, with every "byteCode" value masked.
    [[nodiscard]] static std::string Redacted(std::string_view documentText);
    // A version text for one request: local time in ticks, never the same twice.
    [[nodiscard]] static std::string RequestVersion();

    int AppVersion = 0;
    bool IsForceUpdateApp = false;
    bool AppStoreUpdateApp = false;
    std::string AppStoreConfig;
    std::string BackDownloadType;
    int BattleVersion = 0;
    bool IsDebug = false;
    int LoadingBgNum = 5;
    int ServerListVersion = 0;
    int ForceResVersion = 0;
    int ForceCheckForceVersion = 0;
    int BackResVersion = 0;
    int NoticeVersion = 0;
    JSONNodePtr MarkDetail;
    bool doIPMarkCheck = false;
    std::string ForceLanguage;
    JSONNodePtr MultiLanguageList; // a JSON array of {"lan", "title"}, or absent
    std::string MaintainDesc;
    JSONNodePtr RepairJson; // a JSON object, or absent
    std::string RechargeCallBackUrl;
    std::map<int, std::array<int, 2>> SdkPaymentType;

    std::vector<std::string> AppUrlList;
    std::vector<std::string> BackResUrlList;
    std::vector<std::string> ForceResUrlList;
    std::vector<std::string> BackDownloadUrlList;
    std::vector<std::string> ForceDownloadUrlList;
    std::vector<std::string> ServerListUrlList;
    std::vector<std::string> NoticeUrlList;
    std::vector<std::string> MaintainNoticeUrlList;
    std::vector<std::string> LoginUrlList;
    std::vector<std::string> MarkUrlList;

    // Failed passes since the last prompt.
    int failedTimes = 0;
    // The per-build redirect was followed; another one is refused.
    bool redirected = false;

private:
    // True when the root's per-build member redirected the download (nothing else to do now).
    bool followRedirect(const std::shared_ptr<JSONClass>& root);
    [[nodiscard]] std::shared_ptr<JSONClass> documentOf(const std::shared_ptr<JSONClass>& root) const;
    void read(JSONClass& doc);
    void readUrlLists(JSONClass& doc);
    void readReviewMark(JSONClass& doc);
    void failedPass();
    void refuse();
};

} // namespace nolt
