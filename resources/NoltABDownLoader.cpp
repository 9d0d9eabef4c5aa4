#include "resources/NoltABDownLoader.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/Directory.h"
#include "engine/io/SafeName.h"
#include "engine/net/WebRequest.h"
#include "foundation/Debuger.h"
#include "foundation/GuardedCall.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/NoltThreadHandler.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltABLoader.h"
#include "resources/NoltABManager.h"
#include "resources/NoltPathUtil.h"

#include <algorithm>
#include <filesystem>

namespace nolt {

namespace {
constexpr int kWriterPeriodMs = 10;
constexpr std::int64_t kWriterIdleStop = 600000;
constexpr float kIdleLookSeconds = 1.0f;
constexpr float kWriteLookSeconds = 0.1f;
constexpr const char* kSuffix = ".9";

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

} // namespace

NoltABDownLoader& NoltABDownLoader::Singleton() {
    return engine::ResetSingleton<NoltABDownLoader>();
}

NoltABDownLoader::NoltABDownLoader() : thHandler(std::make_unique<NoltThreadHandler>(kWriterPeriodMs)) {}

NoltABDownLoader::~NoltABDownLoader() = default;

void NoltABDownLoader::SetDownLoadServers(std::vector<std::string> urls) {
    serverUrlList = std::move(urls);
}

void NoltABDownLoader::SetFileList(const std::vector<NoltFileEntry>& entries) {
    for (const auto& entry : entries) {
        AddFile(entry);
    }
}

void NoltABDownLoader::AddFile(const NoltFileEntry& entry) {
    auto problem = engine::SafeName::ProblemOfRelativePath(entry.resName);
    if (!problem && !entry.folder.empty()) {
        problem = engine::SafeName::ProblemOfRelativePath(entry.folder);
    }
    if (problem) {
        Debuger::Err("abdownloader refuses the file entry " + entry.folder + "/" + entry.resName + ": " + *problem);
        return;
    }
    backFileMap[keyOf(entry)] = entry;
}

std::string NoltABDownLoader::listedKey(const std::string& resName) {
    std::string key = NoltABManager::FolderName(resName);
    if (!endsWith(key, kSuffix)) {
        key += kSuffix;
    }
    return key;
}

int NoltABDownLoader::HeldVersion(const std::string& resName) {
    const auto found = backFileMap.find(listedKey(resName));
    return found == backFileMap.end() ? kNone : found->second.version;
}

std::shared_ptr<engine::AssetBundle> NoltABDownLoader::Open(const std::string&, int) {
    return nullptr;
}

void NoltABDownLoader::OpenAsync(const std::string& resName, int, ResPriority, OnOpened onOpened) {
    Load(
        resName,
        [onOpened](const std::string&, const std::string&) {
            onOpened({nullptr, &NoltABLoader::Singleton()});
        },
        [onOpened](const std::string&, const std::string&, std::shared_ptr<engine::AssetBundle> bundle) {
            onOpened({std::move(bundle)});
        },
        true);
}

void NoltABDownLoader::Load(const std::string& resName, SuccessCallback onSuccess, FailedCallback onFailed,
                            bool important) {
    const std::string listed = listedKey(resName);
    const auto found = backFileMap.find(listed);
    if (found == backFileMap.end()) {
        Debuger::Err("abdownloader resources are not included in the list", listed);
        if (onFailed) {
            const std::string name = endsWith(resName, kSuffix) ? resName : resName + kSuffix;
            GuardedCall([&] { onFailed(name, "", nullptr); });
        }
        return;
    }
    const NoltFileEntry& entry = found->second;
    if (!downloadEnable) {
        if (onFailed) {
            GuardedCall([&] { onFailed(entry.resName, entry.folder, nullptr); });
        }
        return;
    }
    const std::string key = keyOf(entry);
    const bool queued = loadingMap.contains(key);
    LoaderCb& callbacks = loadingMap[key];
    callbacks.entry = entry;
    if (onSuccess) {
        callbacks.successCb.push_back(std::move(onSuccess));
    }
    if (onFailed) {
        callbacks.failedCb.push_back(std::move(onFailed));
    }
    if (queued) {
        return;
    }
    if (important) {
        toLoadList.push_front(entry);
    } else {
        toLoadList.push_back(entry);
    }
    auto* manager = NoltCoroutineManager::Singleton();
    if (workers < kMaxWorkers && manager) {
        corIdList.push_back(manager->startCoroutine(worker()));
    }
}

void NoltABDownLoader::SetDownloadEnable(bool enable) {
    Debuger::Log(std::string("resource download switch>") + (enable ? "True" : "False"));
    downloadEnable = enable;
    if (enable) {
        return;
    }
    for (auto& [key, callbacks] : loadingMap) {
        const LoaderCb dropped = std::exchange(callbacks, LoaderCb{callbacks.entry, {}, {}});
        fail(dropped, nullptr);
    }
}

void NoltABDownLoader::ClearAll() {
    SetDownloadEnable(false);
    writingMap.clear();
    toLoadList.clear();
    loadingMap.clear();
    if (auto* manager = NoltCoroutineManager::Singleton()) {
        for (const auto id : corIdList) {
            manager->stopCoroutine(id);
        }
    }
    corIdList.clear();
    workers = 0;
}

bool NoltABDownLoader::IsFree() const {
    return toLoadList.empty() && writingMap.empty() && loadingMap.empty();
}

std::string NoltABDownLoader::keyOf(const NoltFileEntry& entry) {
    return entry.folder.empty() ? entry.resName : entry.folder + "/" + entry.resName;
}

std::string NoltABDownLoader::urlOf(const NoltFileEntry& entry) const {
    if (serverUrlList.empty()) {
        Debuger::Err("the download address was not found > ABDownloader");
    }
    const std::string format = serverUrlList.empty() ? std::string() : serverUrlList.front();
    const std::string version = std::to_string(entry.version);
    return NoltPathUtil::GetServerPath(replaceAll(format, "{0}", version), keyOf(entry)) + "?" + version;
}

engine::Coroutine NoltABDownLoader::worker() {
    ++workers;
    for (;;) {
        while (downloadEnable && !toLoadList.empty()) {
            NoltFileEntry entry = std::move(toLoadList.front());
            toLoadList.pop_front();
            if (writingMap.contains(keyOf(entry))) {
                continue;
            }
            co_yield download(std::move(entry));
        }
        co_yield engine::WaitRealtime(kIdleLookSeconds);
    }
}

engine::Coroutine NoltABDownLoader::download(NoltFileEntry entry) {
    const std::string key = keyOf(entry);
    const std::string url = urlOf(entry);
    auto request = engine::WebRequest::Get(url);
    request->Send();
    co_yield engine::AsyncOperationPtr(request);
    if (!request->error().empty()) {
        Debuger::Err(request->error(), url);
        if (const auto waiting = loadingMap.find(key); waiting != loadingMap.end()) {
            const LoaderCb callbacks = std::move(waiting->second);
            loadingMap.erase(waiting);
            fail(callbacks, nullptr);
        }
        co_return;
    }
    writingMap[key] = request->data();
    startWriter({request->TakeData(), entry, NoltPathUtil::GetBackABPath(key)});
    WriteResult result = WriteResult::Result_Md5_Error;
    while (!takeWriteResult(key, result)) {
        co_yield engine::WaitRealtime(kWriteLookSeconds);
    }
    auto data = std::move(writingMap[key]);
    writingMap.erase(key);
    finish(key, result, std::move(data));
}

void NoltABDownLoader::startWriter(SaveInfo info) {
    if (!WriteFileInBackThread) {
        write(info);
        return;
    }
    if (!thHandler->IsRunning()) {
        thHandler->Start(kWriterIdleStop);
    }
    thHandler->PushHandler([this, info = std::move(info)](const std::any&) { write(info); });
}

void NoltABDownLoader::write(const SaveInfo& info) {
    const std::string key = keyOf(info.entry);
    const bool intact = NoltPathUtil::GetMd5(info.data) == info.entry.md5;
    std::lock_guard guard(wirteLock);
    WriteResult result = WriteResult::Result_Md5_Error;
    if (intact) {
        try {
            // A language file goes to the language's folder, which may not exist yet. Written
            // whole (temporary file, then rename), so a failed write keeps the old file.
            engine::Directory::Create(std::filesystem::path(info.path).parent_path());
            EncryptFileWriter::Write(info.path, info.data);
            result = WriteResult::Result_Success;
        } catch (const std::exception&) {
            result = WriteResult::Result_SaveDisk_Failed;
        }
    }
    wroteMap[key] = WriteInfo{false, result};
}

bool NoltABDownLoader::takeWriteResult(const std::string& key, WriteResult& result) {
    std::lock_guard guard(wirteLock);
    const auto it = wroteMap.find(key);
    if (it == wroteMap.end() || it->second.deal) {
        return false;
    }
    it->second.deal = true;
    result = it->second.result;
    return true;
}

void NoltABDownLoader::finish(const std::string& key, WriteResult result, std::vector<std::uint8_t> data) {
    const auto waiting = loadingMap.find(key);
    if (waiting == loadingMap.end()) {
        return;
    }
    const LoaderCb callbacks = std::move(waiting->second);
    loadingMap.erase(waiting);
    if (result == WriteResult::Result_Success) {
        if (OnWriteComplete) {
            GuardedCall([&] { OnWriteComplete(key); });
        }
        for (const auto& onSuccess : callbacks.successCb) {
            GuardedCall([&] { onSuccess(callbacks.entry.resName, callbacks.entry.folder); });
        }
        return;
    }
    // Bytes that failed their MD5 are not the file the list names: nobody gets a bundle of them.
    std::shared_ptr<engine::AssetBundle> bundle;
    if (result == WriteResult::Result_SaveDisk_Failed) {
        bundle = engine::AssetBundle::LoadFromMemory(std::move(data));
    }
    fail(callbacks, bundle);
}

void NoltABDownLoader::fail(const LoaderCb& callbacks, const std::shared_ptr<engine::AssetBundle>& bundle) {
    for (const auto& onFailed : callbacks.failedCb) {
        GuardedCall([&] { onFailed(callbacks.entry.resName, callbacks.entry.folder, bundle); });
    }
}

} // namespace nolt
