#include "foundation/NoltWWWLoader.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "engine/net/WebRequest.h"
#include "foundation/Debuger.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltBibConf.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <string_view>

namespace nolt {

namespace {

constexpr float kPollInterval = 0.1f;
constexpr float kIdleEnd = 30.0f;

// Query parameters whose values never reach the log files: device identifiers, account names
// and secrets.
constexpr std::array<std::string_view, 13> kSecretParameterParts = {"device", "udid",      "uuid",       "imei", "idfa",
                                                                    "idfv",   "androidid", "android_id", "pass", "pwd",
                                                                    "token",  "user",      "account"};

bool isSecretParameter(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(kSecretParameterParts.begin(), kSecretParameterParts.end(),
                       [&lower](std::string_view part) { return lower.find(part) != std::string::npos; });
}

// The path as it may be logged: values of secret query parameters become "***".
std::string redactForLog(std::string_view path) {
    const auto query = path.find('?');
    if (query == std::string_view::npos) {
        return std::string(path);
    }
    std::string out(path.substr(0, query + 1));
    std::string_view rest = path.substr(query + 1);
    for (;;) {
        const auto end = rest.find('&');
        const std::string_view pair = rest.substr(0, end);
        const auto equals = pair.find('=');
        if (equals != std::string_view::npos && isSecretParameter(pair.substr(0, equals))) {
            out.append(pair.substr(0, equals + 1)).append("***");
        } else {
            out.append(pair);
        }
        if (end == std::string_view::npos) {
            return out;
        }
        out += '&';
        rest = rest.substr(end + 1);
    }
}

// The file name of the part before the first "?".
std::string cacheKeyOf(std::string_view path) {
    path = path.substr(0, path.find('?'));
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A key becomes a file name in the cache folder: it must be one plain name, never the list itself.
bool keyUsable(const std::string& key) {
    return key != NoltWWWLoader::listName && !engine::SafeName::ProblemOfSegment(key);
}

std::string networkUrl(const std::string& path, const std::string& version) {
    return version.empty() ? path : path + "?" + version;
}

// One transfer as the poll sees it: the single-request client, the engine's request object, or a
// body read straight from the cache.
class PolledTransfer {
public:
    void Start(const std::string& url, bool engineTransport) {
        net.reset();
        web.reset();
        cached.reset();
        cacheError.clear();
        fromCache = false;
        if (engineTransport) {
            web = engine::WebRequest::Get(url);
            web->Send();
            return;
        }
        net = std::make_unique<NoltWWWNet>(url);
        net->StartAsync();
    }

    void ReadCache(const std::string& file) {
        fromCache = true;
        try {
            cached = std::make_shared<const std::vector<std::uint8_t>>(engine::File::ReadAllBytes(file));
        } catch (const std::exception& e) {
            cacheError = e.what();
        }
    }

    [[nodiscard]] bool FromCache() const { return fromCache; }

    [[nodiscard]] float Progress() const {
        if (net) {
            return net->progress();
        }
        if (web) {
            return web->downloadProgress();
        }
        return 1.0f;
    }

    [[nodiscard]] std::uint64_t Received() const {
        if (net) {
            return net->receivedBytes();
        }
        if (web) {
            return web->downloadedBytes();
        }
        return cached ? cached->size() : 0;
    }

    [[nodiscard]] bool Done() const {
        if (net) {
            return net->isDone();
        }
        if (web) {
            return web->isDone();
        }
        return true;
    }

    [[nodiscard]] std::string Error() const {
        if (net) {
            return net->error();
        }
        if (web) {
            return web->isDone() ? web->error() : std::string();
        }
        return cacheError;
    }

    [[nodiscard]] NoltWWWLoader::Bytes Body() {
        if (net) {
            return net->bytes();
        }
        if (web) {
            if (!webBody) {
                webBody = std::make_shared<const std::vector<std::uint8_t>>(web->TakeData());
            }
            return webBody;
        }
        return cached;
    }

    // A transfer given up on is ended too, so it holds no connection.
    void Cancel() {
        if (net) {
            net->Cancel();
        }
        if (web) {
            web->Abort();
        }
    }

private:
    std::unique_ptr<NoltWWWNet> net;
    engine::WebRequestPtr web;
    NoltWWWLoader::Bytes webBody;
    NoltWWWLoader::Bytes cached;
    std::string cacheError;
    bool fromCache = false;
};

std::unique_ptr<NoltWWWLoader>& instanceSlot() {
    static std::unique_ptr<NoltWWWLoader> instance;
    return instance;
}

} // namespace

NoltWWWLoader& NoltWWWLoader::Singleton() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<NoltWWWLoader>(Token{});
        engine::World::OnReset(&slot, [] {
            instanceSlot().reset();
            useWWW = false;
            TimeOut = 5;
        });
    }
    return *slot;
}

NoltWWWLoader::NoltWWWLoader(Token)
    : cacheFolder(engine::Application::persistentDataPath() + "/" + NoltBibConf::DirWWWCache() + "/") {}

void NoltWWWLoader::SetUseCache(bool value) {
    m_usecache = value;
    if (value) {
        initCache();
    }
}

void NoltWWWLoader::Download(const std::string& path, CompleteCallback callback, UpdateCallback onUpdate,
                             const std::string& version, bool fromCache, bool priority) {
    if (fromCache) {
        initCache();
    }
    if (const auto found = loadingMap.find(path); found != loadingMap.end()) {
        loadInfo& info = *found->second;
        info.cmpCb.push_back(std::move(callback));
        info.updateCb.push_back(std::move(onUpdate));
        if (info.version != version) {
            Debuger::Err("There are already different www with the same version number loading", info.version);
        }
        return;
    }
    auto info = std::make_shared<loadInfo>();
    info->cmpCb.push_back(std::move(callback));
    info->updateCb.push_back(std::move(onUpdate));
    info->version = version;
    info->useCache = fromCache;
    info->use3w = useWWW;
    loadingMap.emplace(path, std::move(info));
    if (priority) {
        waiting.push_front(path);
    } else {
        waiting.push_back(path);
    }
    if (workers >= MaxCorNum || workers >= static_cast<int>(waiting.size())) {
        return;
    }
    if (auto* manager = NoltCoroutineManager::Singleton()) {
        manager->startCoroutine(loadQueue());
    } else {
        Debuger::Err("WWWLoader has no task manager to run on");
    }
}

void NoltWWWLoader::DownLoad(const std::string& path, BytesCallback callback, const std::string& version) {
    if (!callback) {
        return;
    }
    Download(
        path,
        [callback = std::move(callback)](const std::string&, bool ok, const Bytes& bytes) {
            callback(ok ? bytes : nullptr);
        },
        {}, version, false, false);
}

void NoltWWWLoader::DownLoad(const std::string& path, TextCallback callback, const std::string& version) {
    if (!callback) {
        return;
    }
    Download(
        path,
        [callback = std::move(callback)](const std::string&, bool ok, const Bytes& bytes) {
            if (ok && bytes) {
                callback(engine::WebRequest::DecodeUtf8(*bytes));
            } else {
                callback(std::nullopt);
            }
        },
        {}, version, false, false);
}

engine::Coroutine NoltWWWLoader::loadQueue() {
    ++workers;
    float idle = 0;
    for (;;) {
        if (waiting.empty()) {
            idle += engine::Time::deltaTime();
            if (idle >= kIdleEnd) {
                --workers;
                co_return;
            }
            co_yield nullptr;
            continue;
        }
        idle = 0;
        const std::string path = waiting.front();
        waiting.pop_front();
        co_yield loadUrl(path);
        co_yield nullptr;
    }
}

engine::RoutinePtr NoltWWWLoader::loadUrl(const std::string& path) {
    const auto found = loadingMap.find(path);
    const bool engineTransport = found != loadingMap.end() && found->second->use3w;
    return loadRequest(path, engineTransport);
}

engine::Coroutine NoltWWWLoader::loadRequest(std::string path, bool engineTransport) {
    const std::string shownPath = redactForLog(path);
    Debuger::Log((engineTransport ? "www下载：" : "wwwnet下载：") + shownPath);
    const auto found = loadingMap.find(path);
    if (found == loadingMap.end()) {
        co_return;
    }
    const InfoPtr info = found->second;
    const bool cacheInPlay = info->useCache && m_usecache;
    const std::string key = cacheInPlay ? cacheKeyOf(path) : path;
    const bool cacheable = cacheInPlay && keyUsable(key);
    const std::string url = networkUrl(path, info->version);

    PolledTransfer transfer;
    const std::string* listed = cacheable ? listedVersion(key) : nullptr;
    if (listed && *listed == info->version && engine::File::Exists(cacheFolder + key)) {
        Debuger::Log("read from cache ", "file://" + cacheFolder + key);
        transfer.ReadCache(cacheFolder + key);
    } else {
        transfer.Start(url, engineTransport);
    }
    co_yield engine::WaitForSeconds{kPollInterval};

    float lastProgress = 0;
    std::uint64_t lastReceived = 0;
    float lastChange = engine::Time::time();
    for (;;) {
        const float now = engine::Time::time();
        const float progress = transfer.Progress();
        // Received bytes count as movement too: a body of unknown length shows no percentage.
        if (progress != lastProgress || transfer.Received() != lastReceived || transfer.Done()) {
            lastProgress = progress;
            lastReceived = transfer.Received();
            lastChange = now;
        }
        if (now - lastChange > TimeOut) {
            Debuger::Err(engineTransport ? "custom timeouts>" : "自定义超时>", TimeOut, shownPath);
            loadingMap.erase(path);
            transfer.Cancel();
            callComplete(*info, path, false, nullptr);
            co_return;
        }
        callUpdate(*info, path, progress, transfer.Received());
        const std::string error = transfer.Error();
        if (error.empty()) {
            if (!transfer.Done()) {
                co_yield engine::WaitForSeconds{kPollInterval};
                continue;
            }
            callUpdate(*info, path, 1.0f, transfer.Received());
            loadingMap.erase(path);
            const Bytes body = transfer.Body();
            callComplete(*info, path, true, body);
            if (!transfer.FromCache()) {
                writeCache(key, *info, body);
            }
            co_yield nullptr;
            co_return;
        }
        if (transfer.FromCache()) {
            Debuger::Err("cache 转从服务器拉", key, error);
            transfer.Start(url, engineTransport);
            engine::File::Delete(cacheFolder + key);
            continue;
        }
        loadingMap.erase(path);
        Debuger::Err(error + "\n" + shownPath);
        callComplete(*info, path, false, nullptr);
        co_return;
    }
}

void NoltWWWLoader::writeCache(const std::string& key, const loadInfo& info, const Bytes& body) {
    if (!m_usecache || !info.useCache || !body || static_cast<std::int64_t>(body->size()) > MaxCacheFileSize ||
        !keyUsable(key)) {
        return;
    }
    // The entry leaves the list before its body is replaced, and comes back only once the new
    // body is whole on disk: a crash in between leaves a miss, never a listed partial body.
    if (listedVersion(key)) {
        unlist(key);
        if (cacheVersions.empty()) {
            engine::File::Delete(cacheFolder + listName);
        } else {
            saveCacheList();
        }
    }
    try {
        engine::File::WriteAllBytes(cacheFolder + key, *body);
    } catch (const std::exception& e) {
        Debuger::Err("WWWLoader 写文件失败 ", e.what());
        return;
    }
    setListed(key, info.version);
    saveCacheList();
}

void NoltWWWLoader::initCache() {
    engine::Directory::Create(cacheFolder);
    const std::string listFile = cacheFolder + listName;
    if (!cacheVersions.empty() || !engine::File::Exists(listFile)) {
        return;
    }
    JSONNodePtr list;
    try {
        list = JSONNode::Parse(engine::File::ReadAllText(listFile));
    } catch (const std::exception& e) {
        Debuger::Err("WWWLoader cache list unreadable", e.what());
        return;
    }
    const auto entries = list ? list->AsArray() : nullptr;
    if (!entries) {
        return;
    }
    for (int i = 0; i < entries->Count(); ++i) {
        const auto entry = entries->Get(i);
        if (!entry || !entry->AsObject() || !entry->ContainsKey("name") || !entry->ContainsKey("ver")) {
            continue;
        }
        const std::string name = entry->Get("name")->Value();
        // The list comes from disk: a name that is no plain file name is never used as a path.
        if (keyUsable(name)) {
            setListed(name, entry->Get("ver")->Value());
        }
    }
}

void NoltWWWLoader::saveCacheList() {
    if (cacheVersions.empty()) {
        return;
    }
    auto list = std::make_shared<JSONArray>();
    for (const auto& [name, version] : cacheVersions) {
        auto entry = std::make_shared<JSONClass>();
        entry->Add("name", JSONNodePtr(name));
        entry->Add("ver", JSONNodePtr(version));
        list->Add(JSONNodePtr(entry));
    }
    try {
        engine::File::WriteAllText(cacheFolder + listName, list->ToString());
    } catch (const std::exception& e) {
        Debuger::Err("WWWLoader cache failed to write file", e.what());
    }
    if (static_cast<std::int64_t>(cacheVersions.size()) > MaxCacheDiskSize / MaxCacheFileSize) {
        ClearCache();
    }
}

void NoltWWWLoader::ClearCache() {
    initCache();
    engine::File::Delete(cacheFolder + listName);
    for (const auto& entry : cacheVersions) {
        engine::File::Delete(cacheFolder + entry.first);
    }
    cacheVersions.clear();
}

const std::string* NoltWWWLoader::listedVersion(const std::string& key) const {
    const auto it = std::find_if(cacheVersions.begin(), cacheVersions.end(),
                                 [&key](const auto& entry) { return entry.first == key; });
    return it == cacheVersions.end() ? nullptr : &it->second;
}

void NoltWWWLoader::setListed(const std::string& key, const std::string& version) {
    const auto it = std::find_if(cacheVersions.begin(), cacheVersions.end(),
                                 [&key](const auto& entry) { return entry.first == key; });
    if (it != cacheVersions.end()) {
        it->second = version;
    } else {
        cacheVersions.emplace_back(key, version);
    }
}

void NoltWWWLoader::unlist(const std::string& key) {
    std::erase_if(cacheVersions, [&key](const auto& entry) { return entry.first == key; });
}

// Every callback runs guarded and on its own, so one that fails neither stops the routine nor
// keeps the callers after it from hearing the result.
void NoltWWWLoader::callUpdate(const loadInfo& info, const std::string& path, float progress, std::uint64_t received) {
    const auto chain = info.updateCb;
    for (const auto& callback : chain) {
        if (!callback) {
            continue;
        }
        try {
            callback(path, progress, received);
        } catch (const std::exception& e) {
            Debuger::Err(e.what(), engine::Debug::TypeName(e) + " in a progress callback of " + redactForLog(path));
        }
    }
}

void NoltWWWLoader::callComplete(const loadInfo& info, const std::string& path, bool ok, const Bytes& bytes) {
    const auto chain = info.cmpCb;
    for (const auto& callback : chain) {
        if (!callback) {
            continue;
        }
        try {
            callback(path, ok, bytes);
        } catch (const std::exception& e) {
            Debuger::Err(e.what(), engine::Debug::TypeName(e) + " in a completion callback of " + redactForLog(path));
        }
    }
}

} // namespace nolt
