#pragma once
// The player's login history for one account (which roles on which servers, and the servers the
// account has played on) and the upload of a new login record, both through the one login URL.
// Every value put into that URL is percent-encoded; this class never logs the account name or
// the URL, and the HTTP loader masks query values whose names say "user" or "account". Each
// finished query runs the callback and announces LoginHistory on GED::ED; a failed query for
// another account than the last answered one announces no history, and the answer to a query
// that a later one replaced is dropped. Neither query nor upload is repeated after a failure.
// Process-wide singleton; main thread.

#include "startup/NoltBaseDownloader.h"
#include "startup/NoltServerHistoryInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class HistoryServer final : public NoltBaseDownloader {
public:
    static HistoryServer& Singleton();

    void Download() override;
    void onLoadCmp(const std::string& path, bool success, const Bytes& data) override;
    [[nodiscard]] const char* className() const override { return "HistoryServer"; }

    // Queries the history of `userName`; `cmd` is the login server's command.
    void StartDownload(const std::string& userName, const std::string& cmd);
    // Sends `info` as the kept account's newest login.
    void UploadHistory(const NoltServerHistoryInfo& info, const std::string& cmd);

    // The records latest login first, cached until the next query; empty when there are none.
    [[nodiscard]] const std::vector<NoltServerHistoryInfo>& GetHistoryServerList();
    [[nodiscard]] const NoltServerHistoryInfo* GetHistoryInfoById(std::int32_t serverId) const;

    [[nodiscard]] const std::string& Content() const { return content; }
    [[nodiscard]] const std::vector<std::int32_t>& ServerList() const { return serverList; }
    [[nodiscard]] const std::string& UserName() const { return userNameKept; }

    std::string downLoadPath;

private:
    // The next login URL with every value percent-encoded.
    [[nodiscard]] std::string loginUrl(std::string_view cmd, std::string_view roleId, std::string_view info);
    void read();
    void onUploaded(const std::string& path, bool success, const Bytes& data);

    std::string content;
    // The account whose history `content` holds.
    std::string contentUser;
    std::vector<std::int32_t> serverList;
    std::map<std::int32_t, NoltServerHistoryInfo> historyMap;
    std::vector<NoltServerHistoryInfo> sortServerHistoryList;
    std::string userNameKept;
};

} // namespace nolt
