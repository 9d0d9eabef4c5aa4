#include "resources/NoltABLoadQueue.h"

#include "engine/app/Debug.h"
#include "foundation/Debuger.h"
#include "foundation/GuardedCall.h"
#include "foundation/NoltCoroutineManager.h"

namespace nolt {

void NoltABLoadQueue::call(const NoltABRequest::Callbacks& callbacks, const std::string& name,
                           const std::shared_ptr<engine::AssetBundle>& bundle) {
    for (const auto& callback : callbacks) {
        GuardedCall([&] { callback(name, bundle); });
    }
}

std::shared_ptr<engine::AssetBundle> NoltABLoadQueue::openNow(const std::string& resName) {
    try {
        return immediateLoad(resName);
    } catch (const std::exception& error) {
        Debuger::Err(error.what(), engine::Debug::TypeName(error) + " loading the bundle " + resName);
        return nullptr;
    }
}

std::shared_ptr<engine::AssetBundle> NoltABLoadQueue::LoadAssetBundle(const std::string& resName) {
    return openNow(resName);
}

std::shared_ptr<engine::AssetBundle> NoltABLoadQueue::Open(const std::string& resName, int) {
    return LoadAssetBundle(resName);
}

void NoltABLoadQueue::OpenAsync(const std::string& resName, int, ResPriority priority, OnOpened onOpened) {
    LoadAssetBundleAsync(
        resName,
        Callback([onOpened = std::move(onOpened)](
                     const std::string&, const std::shared_ptr<engine::AssetBundle>& bundle) { onOpened({bundle}); }),
        priority);
}

void NoltABLoadQueue::LoadAssetBundle(const std::string& resName, const Callback& onCmp) {
    const auto it = loadingMap.find(mapKey(resName));
    if (it == loadingMap.end()) {
        const auto bundle = openNow(resName);
        if (onCmp) {
            GuardedCall([&] { onCmp(resName, bundle); });
        }
        return;
    }
    const auto entry = it->second;
    loadingMap.erase(it);
    entry->AddCallback(onCmp);
    entry->completed = true;
    std::shared_ptr<engine::AssetBundle> bundle;
    if (entry->request) {
        bundle = entry->request->assetBundle();
    }
    if (!bundle) {
        bundle = openNow(resName);
    }
    call(entry->callBack, resName, bundle);
}

void NoltABLoadQueue::LoadAssetBundleAsync(const std::string& resName, const Callback& onCmp, ResPriority priority) {
    if (loadsAtOnce(resName, priority)) {
        LoadAssetBundle(resName, onCmp);
        return;
    }
    const std::string key = mapKey(resName);
    if (const auto it = loadingMap.find(key); it != loadingMap.end()) {
        it->second->AddCallback(onCmp);
        if (static_cast<int>(priority) > static_cast<int>(it->second->priority)) {
            it->second->priority = priority;
        }
        return;
    }
    auto entry = std::make_shared<NoltABRequest>();
    entry->priority = priority;
    entry->AddCallback(onCmp);
    loadingMap.emplace(key, std::move(entry));
    toLoadList.push_back(resName);
    if (workers < kMaxWorkers) {
        startWorker();
    }
}

void NoltABLoadQueue::startWorker() {
    auto* manager = NoltCoroutineManager::Singleton();
    if (manager && manager->startCoroutine(worker()) >= 0) {
        return;
    }
    // Without the task manager nothing would ever run the queue: serve it now.
    Debuger::Err("no task manager runs the bundle loads; loading them at once");
    while (!toLoadList.empty()) {
        const std::string name = toLoadList.front();
        toLoadList.pop_front();
        if (loadingMap.contains(mapKey(name))) {
            LoadAssetBundle(name, Callback());
        }
    }
}

engine::Coroutine NoltABLoadQueue::worker() {
    ++workers;
    while (!toLoadList.empty()) {
        const std::string name = toLoadList.front();
        toLoadList.pop_front();
        const auto it = loadingMap.find(mapKey(name));
        // Taken over meanwhile, or already loading under an earlier queue entry of the name.
        if (it == loadingMap.end() || it->second->request) {
            continue;
        }
        const auto entry = it->second;
        try {
            entry->request = asyncLoad(name);
        } catch (const std::exception& error) {
            Debuger::Err(error.what(), engine::Debug::TypeName(error) + " starting the bundle load of " + name);
        }
        if (!entry->request) {
            entry->request = engine::AssetBundleCreateRequest::Finished(nullptr);
        }
        entry->request->SetPriority(static_cast<int>(entry->priority));
        co_yield engine::AsyncOperationPtr(entry->request);
        finish(name, entry);
    }
    --workers;
}

void NoltABLoadQueue::finish(const std::string& name, const std::shared_ptr<NoltABRequest>& entry) {
    // Out of the map first, so a callback that asks for the name again starts a new load.
    if (const auto it = loadingMap.find(mapKey(name)); it != loadingMap.end() && it->second == entry) {
        loadingMap.erase(it);
    }
    if (entry->completed) {
        return;
    }
    entry->completed = true;
    const auto bundle = entry->request->assetBundle();
    if (entry->callBack.empty()) {
        Debuger::Err(noCallbackMessage() + name);
    } else {
        call(entry->callBack, name, bundle);
    }
}

} // namespace nolt
