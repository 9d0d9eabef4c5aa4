#include "startup/HistoryServer.h"

#include "engine/core/ResetSingleton.h"
#include "engine/net/UrlEscape.h"
#include "foundation/BaseEventID.h"
#include "foundation/Debuger.h"
#include "foundation/GED.h"
#include "foundation/JSON.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONException.h"
#include "foundation/NoltWWWLoader.h"
#include "startup/DocumentReader.h"
#include "startup/TextFormat.h"

#include <algorithm>

namespace nolt {

HistoryServer& HistoryServer::Singleton() {
    return engine::ResetSingleton<HistoryServer>();
}

std::string HistoryServer::loginUrl(std::string_view cmd, std::string_view roleId, std::string_view info) {
    // The pattern may put the account name anywhere, under any name: no line may show it.
    Debuger::AddSecret(userNameKept);
    return TextFormat::Format(getOrgUrl(), engine::UrlEscape::Escape(cmd), engine::UrlEscape::Escape(userNameKept),
                              engine::UrlEscape::Escape(roleId), engine::UrlEscape::Escape(info));
}

void HistoryServer::StartDownload(const std::string& userName, const std::string& cmd) {
    userNameKept = userName;
    downLoadPath = loginUrl(cmd, "0", "0");
    Download();
}

void HistoryServer::Download() {
    historyMap.clear();
    sortServerHistoryList.clear();
    request(downLoadPath, {});
}

void HistoryServer::onLoadCmp(const std::string& path, bool success, const Bytes& data) {
    // A later query replaced this one: its answer may be another account's.
    if (path != downLoadPath) {
        return;
    }
    NoltBaseDownloader::onLoadCmp(path, success, data);
    if (!Loaded) {
        return;
    }
    if (success && data) {
        content = textOf(data);
        contentUser = userNameKept;
        Debuger::Log("--------->> history of pull results", content);
    } else {
        Debuger::Err("failed to obtain historical server records!");
        // The earlier answer belongs to another account: nothing of it may be read as this one's.
        if (contentUser != userNameKept) {
            content.clear();
            serverList.clear();
        }
    }
    if (!content.empty()) {
        std::shared_ptr<JSONClass> root;
        try {
            root = JSON::ParseClass(content);
        } catch (const JSONException& error) {
            Debuger::Err(error.what());
        }
        if (!root) {
            Debuger::Err("the login history is not a JSON object");
            return;
        }
        DocumentReader reader("the login history");
        if (root->ContainsKey("his")) {
            if (const auto records = reader.Array(*root, "his", "history")) {
                for (const auto& item : records->Childs()) {
                    if (const auto record = reader.Record(*item, "history")) {
                        NoltServerHistoryInfo info;
                        info.FromJson(*record, reader);
                        historyMap[info.serverId] = std::move(info);
                    }
                }
            }
        }
        if (root->ContainsKey("ser")) {
            if (const auto servers = reader.Array(*root, "ser", "history")) {
                serverList.clear();
                for (const auto& item : servers->Childs()) {
                    serverList.push_back(reader.Int(*item, "ser"));
                }
            }
        }
        reader.Report();
    }
    if (mCallback) {
        mCallback();
    }
    GED::ED().dispatchEvent(BaseEventID::LoginHistory);
}

void HistoryServer::UploadHistory(const NoltServerHistoryInfo& info, const std::string& cmd) {
    const std::string url = loginUrl(cmd, std::to_string(info.roleId), info.ToJson()->ToString());
    NoltWWWLoader::Singleton().Download(
        url, [this](const std::string& path, bool ok, const Bytes& bytes) { onUploaded(path, ok, bytes); }, {}, {},
        loadCache, false);
}

void HistoryServer::onUploaded(const std::string& path, bool success, const Bytes& data) {
    NoltBaseDownloader::onLoadCmp(path, success, data);
    if (success && data) {
        Debuger::Log("update the results of the historical server:" + textOf(data));
        return;
    }
    Debuger::Err("failed to update the history server");
}

const std::vector<NoltServerHistoryInfo>& HistoryServer::GetHistoryServerList() {
    if (historyMap.empty() || !sortServerHistoryList.empty()) {
        return sortServerHistoryList;
    }
    for (const auto& [serverId, info] : historyMap) {
        sortServerHistoryList.push_back(info);
    }
    std::stable_sort(sortServerHistoryList.begin(), sortServerHistoryList.end(),
                     [](const auto& a, const auto& b) { return a.loginTime > b.loginTime; });
    return sortServerHistoryList;
}

const NoltServerHistoryInfo* HistoryServer::GetHistoryInfoById(std::int32_t serverId) const {
    const auto found = historyMap.find(serverId);
    return found == historyMap.end() ? nullptr : &found->second;
}

} // namespace nolt
