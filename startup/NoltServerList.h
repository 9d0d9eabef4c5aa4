#pragma once
// The list of game servers (groups with states and pick weights, and login gates) and the choice
// of the server to log in to: the one stored from the last run, else a weighted random pick
// among the visible servers of the current resource language. A failed or unreadable download
// is fetched again every 3 s, forever, while the previous list stays usable; each usable
// document runs the callback and announces ServerListLoaded on GED::ED. Missing or mistyped
// members read as absent values with one error line; weights of 0 or below are never drawn.
// Process-wide singleton; main thread.

#include "startup/NoltBaseDownloader.h"
#include "startup/Server.h"
#include "startup/ServerGate.h"
#include "startup/ServerGroup.h"
#include "startup/ServerState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltServerList final : public NoltBaseDownloader {
public:
    // A uniformly drawn integer from minInclusive to maxInclusive.
    using RandomSource = std::function<std::int64_t(std::int64_t minInclusive, std::int64_t maxInclusive)>;

    static constexpr const char* kLastServerKey = "Last_Server_key";
    static constexpr int kNoStoredServer = -123456;
    static constexpr float kRetryDelay = 3;

    static NoltServerList& Singleton();

    void Download() override;
    void onLoadCmp(const std::string& path, bool success, const Bytes& data) override;
    [[nodiscard]] const char* className() const override { return "NoltServerList"; }

    using NoltBaseDownloader::ReDownload;
    // Fetches the given URL (used as it is) with the given cache version; clearOld drops the
    // groups, gates and content first.
    void ReDownload(const std::string& targetUrl, const std::string& version, bool clearOld);

    // Reads a server-list document into the closing text, groups and gates; false (one error
    // line, nothing changed) when the text is not a JSON object.
    [[nodiscard]] bool Parse(std::string_view text);

    // The held server, else the stored one if listed (whatever its state), else a random pick;
    // the result is held. Null when there is none.
    [[nodiscard]] std::shared_ptr<Server> CurrentServer();
    void SetCurrentServer(std::shared_ptr<Server> server) { curServer = std::move(server); }
    // Stores the current server's id (or, with none, deletes the stored id) and saves.
    void SaveCurrentServer();
    // The stored server if listed, without fallback.
    [[nodiscard]] std::shared_ptr<Server> LastServer() const;
    [[nodiscard]] std::shared_ptr<Server> GetServer(std::int32_t id) const;
    [[nodiscard]] std::shared_ptr<ServerGroup> GetServerGroup(std::int32_t serverId) const;
    // Listed servers (isShow non-zero) of the current language's groups in that state.
    [[nodiscard]] std::vector<std::shared_ptr<Server>> GetTypeServers(ServerState state) const;
    // A weighted pick among the non-hidden servers of the current language's groups (of all
    // groups when that language has none); uniform when no weight is positive; null without
    // candidates.
    [[nodiscard]] std::shared_ptr<Server> GetRandomServer();
    // Zeroes the weights of the given servers; a change2State of 0 or more also becomes the state
    // of those that are neither hidden nor in maintenance.
    void SetRandomWeightTo0(const std::vector<std::int32_t>& ids, std::int32_t change2State);

    [[nodiscard]] const std::string& CloseDesc() const { return closeDesc; }
    [[nodiscard]] const std::vector<std::shared_ptr<ServerGroup>>& ServerGroups() const { return serverGroups; }
    [[nodiscard]] const std::vector<ServerGate>& ServerGates() const { return serverGates; }
    [[nodiscard]] const std::string& Content() const { return content; }

    // An empty source restores the default generator.
    void SetRandomSource(RandomSource source) { randomSource = std::move(source); }

private:
    void retryLater();
    [[nodiscard]] bool inCurrentLanguage(const ServerGroup& group) const;
    [[nodiscard]] std::vector<std::shared_ptr<Server>> candidates(bool currentLanguageOnly) const;
    [[nodiscard]] std::int64_t draw(std::int64_t minInclusive, std::int64_t maxInclusive);

    std::string closeDesc;
    std::vector<std::shared_ptr<ServerGroup>> serverGroups;
    std::vector<ServerGate> serverGates;
    std::string content;
    std::shared_ptr<Server> curServer;
    RandomSource randomSource;
    std::mt19937_64 generator{std::random_device{}()};
};

} // namespace nolt
