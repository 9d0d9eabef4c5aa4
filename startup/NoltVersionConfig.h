#pragma once
// The server's version configuration that steers every start: versions, maintenance and repair,
// languages, the review mark and the URL lists of every other start-up document. Read once per
// start; its callback runs only after a document with "app" was read. Process-wide singleton;
// main thread. The review mark (IsUnderMark) is process-wide and only ever set.
// Not yet built: the download and reading the document; the properties keep their defaults.

#include "foundation/JSONNodePtr.h"
#include "startup/NoltBaseDownloader.h"

namespace nolt {

class NoltVersionConfig final : public NoltBaseDownloader {
public:
    static NoltVersionConfig& Singleton();

    [[nodiscard]] static bool IsUnderMark();
    static void SetIsUnderMark(bool value);

    [[nodiscard]] const char* className() const override { return "NoltVersionConfig"; }

    int AppVersion = 0;
    int ForceResVersion = 0;
    int ForceCheckForceVersion = 0;
    int BackResVersion = 0;
    std::string BackDownloadType;
    int ServerListVersion = 0;
    int NoticeVersion = 0;
    bool doIPMarkCheck = false;
    std::string ForceLanguage;
    JSONNodePtr MultiLanguageList; // a JSON array of {"lan", "title"}, or absent
    std::string MaintainDesc;
    JSONNodePtr RepairJson; // a JSON object, or absent

    std::vector<std::string> AppUrlList;
    std::vector<std::string> ForceResUrlList;
    std::vector<std::string> ForceDownloadUrlList;
    std::vector<std::string> BackResUrlList;
    std::vector<std::string> BackDownloadUrlList;
    std::vector<std::string> ServerListUrlList;
    std::vector<std::string> NoticeUrlList;
    std::vector<std::string> MaintainNoticeUrlList;
    std::vector<std::string> LoginUrlList;
    std::vector<std::string> MarkUrlList;
};

} // namespace nolt
