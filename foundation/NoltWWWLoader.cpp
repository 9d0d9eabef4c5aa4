#include "foundation/NoltWWWLoader.h"

#include "engine/app/Application.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "engine/io/Utf8.h"
#include "engine/net/WebRequest.h"
#include "foundation/Debuger.h"
#include "foundation/GuardedCall.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltFolderNames.h"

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
// and secrets. The logger masks every value its caller registered, wherever it stands; this
// catches what a caller forgot to register.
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

const bool switchesResetRegistered = (engine::World::OnReset(&NoltWWWLoader::useWWW,
                                                             [] {
                                                                 NoltWWWLoader::useWWW = false;
                                                                 NoltWWWLoader::TimeOut = 5;
                                                             }),
                                      true);

} // namespace

// Keeps a path from staying in flight when its request routine ends early: a routine that fails
// drops the path and answers its callers with a failure; one that is dropped unfinished (its task
// manager went away) only drops the path, so a later request starts a new transfer.
class NoltWWWLoader::InFlight {
public:
    InFlight(const std::shared_ptr<Flight>& flight, std::string path, InfoPtr info)
        : flight(flight), path(std::move(path)), info(std::move(info)), exceptions(std::uncaught_exceptions()) {}
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    ~InFlight() {
        const auto alive = flight.lock();
        if (!alive) {
            return;
        }
        const auto found = alive->loadingMap.find(path);
        if (found == alive->loadingMap.end() || found->second != info) {
            return;
        }
        alive->loadingMap.erase(found);
        if (std::uncaught_exceptions() > exceptions) {
            callComplete(*info, path, false, nullptr);
        }
    }

private:
    std::weak_ptr<Flight> flight;
    std::string path;
    InfoPtr info;
    int exceptions;
};

// A worker counts itself for as long as its routine lives, however it ends.
class NoltWWWLoader::WorkerCount {
public:
    explicit WorkerCount(const std::shared_ptr<Flight>& flight) : flight(flight) { ++flight->workers; }
    WorkerCount(const WorkerCount&) = delete;
    WorkerCount& operator=(const WorkerCount&) = delete;
    ~WorkerCount() {
        if (const auto alive = flight.lock()) {
            --alive->workers;
        }
    }

private:
    std::weak_ptr<Flight> flight;
};

NoltWWWLoader& NoltWWWLoader::Singleton() {
    return engine::ResetSingleton<NoltWWWLoader>();
}

NoltWWWLoader::NoltWWWLoader()
    : cache(engine::Application::persistentDataPath() + "/" +
            NoltFolderNames::Name(NoltFolderNames::Folder::WWWCache, Debuger::ErrNextFrame) + "/") {}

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
    auto& loadingMap = flight->loadingMap;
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
    const int workers = flight->workers;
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
                callback(engine::Utf8::Decode(*bytes));
            } else {
                callback(std::nullopt);
            }
        },
        {}, version, false, false);
}

engine::Coroutine NoltWWWLoader::loadQueue() {
    const WorkerCount counted(flight);
    float idle = 0;
    for (;;) {
        if (waiting.empty()) {
            idle += engine::Time::deltaTime();
            if (idle >= kIdleEnd) {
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
    const auto found = flight->loadingMap.find(path);
    const bool engineTransport = found != flight->loadingMap.end() && found->second->use3w;
    return loadRequest(path, engineTransport);
}

engine::Coroutine NoltWWWLoader::loadRequest(std::string path, bool engineTransport) {
    const std::string shownPath = redactForLog(path);
    Debuger::Log((engineTransport ? "www下载：" : "wwwnet下载：") + shownPath);
    auto& loadingMap = flight->loadingMap;
    const auto found = loadingMap.find(path);
    if (found == loadingMap.end()) {
        co_return;
    }
    const InfoPtr info = found->second;
    const InFlight inFlight(flight, path, info);
    const bool cacheInPlay = info->useCache && m_usecache;
    const std::string key = cacheInPlay ? cacheKeyOf(path) : path;
    const std::string url = networkUrl(path, info->version);
    const std::string progressSite = "progress callback of " + shownPath + ":";

    PolledTransfer transfer;
    const std::string hitFile = cacheInPlay ? cache.HitFile(key, info->version) : std::string();
    if (!hitFile.empty()) {
        Debuger::Log("read from cache ", "file://" + hitFile);
        transfer.ReadCache(hitFile);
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
        callUpdate(*info, path, progress, transfer.Received(), progressSite);
        const std::string error = transfer.Error();
        if (error.empty()) {
            if (!transfer.Done()) {
                co_yield engine::WaitForSeconds{kPollInterval};
                continue;
            }
            callUpdate(*info, path, 1.0f, transfer.Received(), progressSite);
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
            cache.DeleteBody(key);
            continue;
        }
        loadingMap.erase(path);
        Debuger::Err(error + "\n" + shownPath);
        callComplete(*info, path, false, nullptr);
        co_return;
    }
}

void NoltWWWLoader::writeCache(const std::string& key, const loadInfo& info, const Bytes& body) {
    if (!m_usecache || !info.useCache || !body) {
        return;
    }
    cache.Store(key, info.version, *body);
}

void NoltWWWLoader::initCache() {
    cache.Init();
}

// Every callback runs guarded and on its own, so one that fails neither stops the routine nor
// keeps the callers after it from hearing the result.
void NoltWWWLoader::callUpdate(const loadInfo& info, const std::string& path, float progress, std::uint64_t received,
                               const std::string& where) {
    const auto chain = info.updateCb;
    for (const auto& callback : chain) {
        if (callback) {
            GuardedCall([&] { callback(path, progress, received); }, where);
        }
    }
}

void NoltWWWLoader::callComplete(const loadInfo& info, const std::string& path, bool ok, const Bytes& bytes) {
    const auto chain = info.cmpCb;
    const std::string where = "completion callback of " + redactForLog(path) + ":";
    for (const auto& callback : chain) {
        if (callback) {
            GuardedCall([&] { callback(path, ok, bytes); }, where);
        }
    }
}

} // namespace nolt
