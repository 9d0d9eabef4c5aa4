#pragma once
// Reads the version configuration again on the game's request and tells what became outdated
// since the start: the app, the forced resources, the server list or the notice. The callback
// runs only after a document with "app" was read; after any failure Success stays false and
// every NeedUpdate answers false. Process-wide singleton; main thread.

#include "startup/NoltBaseDownloader.h"

#include <string>

namespace nolt {

class NoltVersionConfigChecker final : public NoltBaseDownloader {
public:
    static NoltVersionConfigChecker& Singleton();

    void Download() override;
    void onLoadCmp(const std::string& path, bool success, const Bytes& data) override;

    [[nodiscard]] const char* className() const override { return "NoltVersionConfigChecker"; }

    [[nodiscard]] bool NeedUpdateApp(bool forceUpdate) const;
    [[nodiscard]] bool NeedUpdateRes(bool forceUpdate) const;
    [[nodiscard]] bool NeedUpdateServerList() const;
    [[nodiscard]] bool NeedUpdateNotice() const;

    int AppVersion = 0;
    bool IsForceUpdateApp = false;
    bool AppStoreUpdateApp = false;
    int ForceResVersion = 0;
    int ForceForceResVersion = 0;
    int ServerListVersion = 0;
    int NoticeVersion = 0;
    // The last document's text, as the server sent it.
    std::string Content;
    bool Success = false;
};

} // namespace nolt
