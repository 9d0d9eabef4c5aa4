#pragma once
// The game's notice text (announcements), handed over unchanged. A pass that fails on every URL
// logs an error and is not repeated; either way the callback runs and NoticeLoaded is announced
// on GED::ED, and a failure keeps the earlier text. Process-wide singleton; main thread.

#include "startup/NoltBaseDownloader.h"

#include <optional>
#include <string>

namespace nolt {

class NoltNotice final : public NoltBaseDownloader {
public:
    static NoltNotice& Singleton();

    void Download() override;
    void onLoadCmp(const std::string& path, bool success, const Bytes& data) override;
    [[nodiscard]] const char* className() const override { return "NoltNotice"; }

    using NoltBaseDownloader::ReDownload;
    // Fetches the given URL (used as it is) with the given cache version, ahead of other
    // requests; clearOld drops the text first.
    void ReDownload(const std::string& targetUrl, const std::string& version, bool clearOld);

    // Nothing until a notice has arrived.
    [[nodiscard]] const std::optional<std::string>& Content() const { return content; }

private:
    std::optional<std::string> content;
};

} // namespace nolt
