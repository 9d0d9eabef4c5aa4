#include "resources/NoltAssetLoader.h"

#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/Sprite.h"
#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "foundation/GuardedCall.h"
#include "foundation/NoltCoroutineManager.h"

namespace nolt {

namespace {
bool isSprite(const ResType& type) {
    return type && *type == engine::AssetType::Of<engine::Sprite>();
}

std::shared_ptr<engine::AssetBundleRequest> startLoad(engine::AssetBundle& bundle, const std::string& depName,
                                                      const ResType& type) {
    if (!type) {
        return bundle.LoadAssetAsync(depName);
    }
    if (isSprite(type)) {
        return bundle.LoadAllAssetsAsync();
    }
    return bundle.LoadAssetAsync(depName, *type);
}
} // namespace

NoltAssetLoader& NoltAssetLoader::Singleton() {
    return engine::ResetSingleton<NoltAssetLoader>();
}

void NoltAssetLoader::LoadAsset(const std::shared_ptr<engine::AssetBundle>& ab, const std::string& depName,
                                const ResType& type, const Callback& onCmp) {
    if (!onCmp) {
        return;
    }
    if (ab) {
        (void)(type ? ab->LoadAsset(depName, *type) : ab->LoadAsset(depName));
    }
    GuardedCall([&] { onCmp(depName, type); });
}

void NoltAssetLoader::LoadAssetAsync(const std::shared_ptr<engine::AssetBundle>& ab, const std::string& depName,
                                     const ResType& type, const Callback& onCmp, ResPriority priority) {
    if (priority == ResPriority::Sync) {
        LoadAsset(ab, depName, type, onCmp);
        return;
    }
    queue.push_back(AssetInfo{depName, ab, type, priority, onCmp});
    // A worker takes its first load inside the start, so one more starts only while the queue
    // holds more loads than there are workers.
    if (workers < maxCoroutineNum && static_cast<std::size_t>(workers) < queue.size()) {
        startWorker();
    }
}

void NoltAssetLoader::startWorker() {
    auto* manager = NoltCoroutineManager::Singleton();
    if (manager && manager->startCoroutine(worker()) >= 0) {
        return;
    }
    // Without the task manager nothing would ever run the queue: serve it now.
    Debuger::Err("no task manager runs the asset loads; loading them at once");
    while (!queue.empty()) {
        AssetInfo info = std::move(queue.front());
        queue.pop_front();
        LoadAsset(info.ab, info.depName, info.type, info.callBack);
    }
}

engine::Coroutine NoltAssetLoader::worker() {
    ++workers;
    while (!queue.empty()) {
        const AssetInfo info = std::move(queue.front());
        queue.pop_front();
        if (!info.callBack) {
            continue;
        }
        if (info.ab) {
            const auto request = startLoad(*info.ab, info.depName, info.type);
            request->SetPriority(static_cast<int>(info.priority));
            co_yield engine::AsyncOperationPtr(request);
            (void)request->asset();
        }
        GuardedCall([&] { info.callBack(info.depName, info.type); });
    }
    --workers;
}

} // namespace nolt
