/*
 * Downloads the server list, turns its JSON into groups, servers and gates, and answers which
 * server the player should use. A result passes through onLoadCmp to Parse; an accepted one
 * reaches the callback and the event, while a failed one leads to another request. The lookups
 * walk serverGroups, so they find nothing before the first good list. CurrentServer joins the
 * parts: it takes the stored id or a weighted random pick and keeps the answer in curServer, whose
 * id SaveCurrentServer writes to the preferences.
 */
#include "startup/NoltServerList.h"

#include "engine/app/PlayerPrefs.h"
#include "engine/core/ResetSingleton.h"
#include "foundation/BaseEventID.h"
#include "foundation/Debuger.h"
#include "foundation/GED.h"
#include "foundation/JSON.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONException.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltPathUtil.h"
#include "startup/DocumentReader.h"

#include <algorithm>

namespace nolt {

namespace {
std::shared_ptr<Server> readServer(DocumentReader& reader, JSONNode& item, std::int32_t groupId) {
    const auto record = reader.Record(item, "server");
    // A null result makes readGroup leave out this entry and carry on with the rest.
    if (!record) {
        return nullptr;
    }
    auto server = std::make_shared<Server>();
    server->id = reader.Int(*record, "id", "server");
    server->ip = reader.Text(*record, "ip", "server");
    server->port = reader.Int(*record, "port", "server");
    server->name = reader.Text(*record, "name", "server");
    server->random = reader.Int(*record, "random", "server");
    server->state = reader.Int(*record, "state", "server");
    server->isShow = reader.Int(*record, "isShow", "server");
    // Taken from the enclosing group, not from the server's own record.
    server->groupId = groupId;
    return server;
}

std::shared_ptr<ServerGroup> readGroup(DocumentReader& reader, JSONNode& item) {
    const auto record = reader.Record(item, "group");
    if (!record) {
        return nullptr;
    }
    auto group = std::make_shared<ServerGroup>();
    group->id = reader.Int(*record, "groupId", "group");
    group->name = reader.Text(*record, "groupName", "group");
    group->language = reader.Text(*record, "language", "group");
    if (const auto servers = reader.Array(*record, "servers", "group")) {
        for (const auto& entry : servers->Childs()) {
            if (auto server = readServer(reader, *entry, group->id)) {
                group->servers.push_back(std::move(server));
            }
        }
    }
    return group;
}

std::optional<ServerGate> readGate(DocumentReader& reader, JSONNode& item) {
    const auto record = reader.Record(item, "gate");
    if (!record) {
        return std::nullopt;
    }
    ServerGate gate;
    gate.id = reader.Int(*record, "id", "gate");
    gate.ip = reader.Text(*record, "ip", "gate");
    gate.port = reader.Int(*record, "port", "gate");
    gate.random = reader.Int(*record, "random", "gate");
    if (const auto groups = reader.Array(*record, "groups", "gate")) {
        for (const auto& entry : groups->Childs()) {
            gate.groups.push_back(reader.Int(*entry, "gate.groups"));
        }
    }
    return gate;
}
} // namespace

NoltServerList& NoltServerList::Singleton() {
    return engine::ResetSingleton<NoltServerList>();
}

void NoltServerList::Download() {
    request(getDownloadUrl(), std::to_string(mVersion), true);
}

void NoltServerList::ReDownload(const std::string& targetUrl, const std::string& version, bool clearOld) {
    if (clearOld) {
        // Without clearOld the earlier list keeps answering until a new one has been parsed.
        // curServer is not touched either way.
        serverGroups.clear();
        serverGates.clear();
        content.clear();
    }
    request(targetUrl, version, true);
}

void NoltServerList::onLoadCmp(const std::string& path, bool success, const Bytes& data) {
    NoltBaseDownloader::onLoadCmp(path, success, data);
    if (!Loaded) {
        return;
    }
    if (!success || !data) {
        Debuger::Err("The server list fails to be downloaded, and the download is re-downloaded for 3 seconds");
        retryLater();
        return;
    }
    const std::string text = textOf(data);
    // An empty document is not parsed: the earlier groups and gates stay, content becomes empty,
    // and the callback and event still run.
    if (!text.empty()) {
        Debuger::Log("the server list was successfully downloaded", text);
        if (!Parse(text)) {
            // One mirror serving a broken list must not keep the others from being asked.
            if (AllUrlTried()) {
                retryLater();
            } else {
                // URLs are left, so the next request goes out at once, without the delay of
                // retryLater.
                Download();
            }
            return;
        }
    }
    content = text;
    if (mCallback) {
        mCallback();
    }
    GED::ED().dispatchEvent(BaseEventID::ServerListLoaded);
}

bool NoltServerList::Parse(std::string_view text) {
    std::shared_ptr<JSONClass> root;
    try {
        root = JSON::ParseClass(text);
    } catch (const JSONException& error) {
        Debuger::Err("the server list is not readable, fetched again in 3 seconds:", error.what());
        return false;
    }
    if (!root) {
        Debuger::Err("the server list is not a JSON object, fetched again in 3 seconds");
        return false;
    }
    DocumentReader reader("the server list");
    // Filled apart from the members, so the earlier list stays whole until the new one is ready.
    // When the reader finds no array this is not a failure: the local list stays empty and
    // replaces the old one.
    std::vector<std::shared_ptr<ServerGroup>> groups;
    if (const auto items = reader.Array(*root, "servers", "list")) {
        for (const auto& item : items->Childs()) {
            if (auto group = readGroup(reader, *item)) {
                groups.push_back(std::move(group));
            }
        }
    }
    std::vector<ServerGate> gates;
    if (const auto items = reader.Array(*root, "gates", "list")) {
        for (const auto& item : items->Childs()) {
            if (auto gate = readGate(reader, *item)) {
                gates.push_back(std::move(*gate));
            }
        }
    }
    closeDesc = reader.Text(*root, "closeDesc", "list");
    serverGroups = std::move(groups);
    serverGates = std::move(gates);
    reader.Report();
    return true;
}

void NoltServerList::retryLater() {
    auto* tasks = NoltCoroutineManager::Singleton();
    if (!tasks) {
        Debuger::Err("NoltServerList has no task manager to retry on");
        return;
    }
    // The qualified name picks the base class's ReDownload without arguments, not the
    // three-argument one above.
    tasks->delayedCall(kRetryDelay, [this] { NoltBaseDownloader::ReDownload(); });
}

std::shared_ptr<Server> NoltServerList::CurrentServer() {
    if (curServer) {
        return curServer;
    }
    curServer = GetServer(engine::PlayerPrefs::GetInt(kLastServerKey, kNoStoredServer));
    // Covers a stored id that the list no longer contains. The random pick is not written to the
    // preferences until SaveCurrentServer is called.
    if (!curServer) {
        curServer = GetRandomServer();
    }
    return curServer;
}

void NoltServerList::SaveCurrentServer() {
    if (curServer) {
        engine::PlayerPrefs::SetInt(kLastServerKey, curServer->id);
    } else {
        Debuger::Err("the current server is set to empty");
        engine::PlayerPrefs::DeleteKey(kLastServerKey);
    }
    (void)engine::PlayerPrefs::Save();
}

std::shared_ptr<Server> NoltServerList::LastServer() const {
    // Unlike CurrentServer this never falls back to a random pick: null means nothing was stored
    // or the server is not in the list.
    if (!engine::PlayerPrefs::HasKey(kLastServerKey)) {
        return nullptr;
    }
    return GetServer(engine::PlayerPrefs::GetInt(kLastServerKey, kNoStoredServer));
}

// Searches in list order and returns the first match. Language, state and isShow are not
// considered, so a hidden server can be found by its id.
std::shared_ptr<Server> NoltServerList::GetServer(std::int32_t id) const {
    for (const auto& group : serverGroups) {
        for (const auto& server : group->servers) {
            if (server->id == id) {
                return server;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<ServerGroup> NoltServerList::GetServerGroup(std::int32_t serverId) const {
    for (const auto& group : serverGroups) {
        const auto& servers = group->servers;
        if (std::any_of(servers.begin(), servers.end(), [serverId](const auto& s) { return s->id == serverId; })) {
            return group;
        }
    }
    return nullptr;
}

bool NoltServerList::inCurrentLanguage(const ServerGroup& group) const {
    // A group without a language counts for every language.
    return group.language.empty() || group.language == NoltPathUtil::resLanguage();
}

std::vector<std::shared_ptr<Server>> NoltServerList::GetTypeServers(ServerState state) const {
    std::vector<std::shared_ptr<Server>> found;
    for (const auto& group : serverGroups) {
        if (!inCurrentLanguage(*group)) {
            continue;
        }
        for (const auto& server : group->servers) {
            if (server->state == static_cast<std::int32_t>(state) && server->isShow != 0) {
                found.push_back(server);
            }
        }
    }
    return found;
}

std::vector<std::shared_ptr<Server>> NoltServerList::candidates(bool currentLanguageOnly) const {
    std::vector<std::shared_ptr<Server>> found;
    for (const auto& group : serverGroups) {
        if (currentLanguageOnly && !inCurrentLanguage(*group)) {
            continue;
        }
        for (const auto& server : group->servers) {
            // Leaves out only Hide: servers in Maintain remain, and isShow, which GetTypeServers
            // requires to be nonzero, plays no part.
            if (server->state != static_cast<std::int32_t>(ServerState::Hide)) {
                found.push_back(server);
            }
        }
    }
    return found;
}

std::shared_ptr<Server> NoltServerList::GetRandomServer() {
    auto pool = candidates(true);
    if (pool.empty()) {
        pool = candidates(false);
    }
    if (pool.empty()) {
        return nullptr;
    }
    std::int64_t total = 0;
    for (const auto& server : pool) {
        total += std::max(server->random, 0);
    }
    if (total < 1) {
        // With no positive weight the pick is uniform, so servers zeroed by SetRandomWeightTo0 can
        // still be chosen when nothing else carries weight.
        return pool[static_cast<std::size_t>(draw(0, static_cast<std::int64_t>(pool.size()) - 1))];
    }
    // Each server owns as many values of r as its weight. With weights 5, 0 and 3 the total is 8:
    // r = 5 drops to 0 at the first server, which is chosen; r = 6 drops to 1, passes over the
    // second and becomes -2 at the third.
    std::int64_t r = draw(1, total);
    for (const auto& server : pool) {
        if (server->random <= 0) {
            continue;
        }
        r -= server->random;
        if (r < 1) {
            return server;
        }
    }
    // Not reached while r starts at total or less, since subtracting all positive weights brings
    // it below 1.
    return nullptr;
}

std::int64_t NoltServerList::draw(std::int64_t minInclusive, std::int64_t maxInclusive) {
    // A source that strays outside the range still picks a candidate.
    const std::int64_t value = randomSource
                                   ? randomSource(minInclusive, maxInclusive)
                                   : std::uniform_int_distribution<std::int64_t>(minInclusive, maxInclusive)(generator);
    // GetRandomServer uses the result as an index into the pool without a further check.
    return std::clamp(value, minInclusive, maxInclusive);
}

// Changes the loaded servers in place, in every group that has a listed id, so pointers handed out
// earlier see it too; a newly parsed list brings its own weights and states.
void NoltServerList::SetRandomWeightTo0(const std::vector<std::int32_t>& ids, std::int32_t change2State) {
    for (const auto& group : serverGroups) {
        for (const auto& server : group->servers) {
            if (std::find(ids.begin(), ids.end(), server->id) == ids.end()) {
                continue;
            }
            server->random = 0;
            const bool keepsState = server->state == static_cast<std::int32_t>(ServerState::Hide) ||
                                    server->state == static_cast<std::int32_t>(ServerState::Maintain);
            // A negative change2State leaves the state alone; the weight is already 0 by then,
            // also for servers in Hide or Maintain.
            if (change2State >= 0 && !keepsState) {
                server->state = change2State;
            }
        }
    }
}

} // namespace nolt
