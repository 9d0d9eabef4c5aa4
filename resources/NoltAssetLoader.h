#pragma once
// The queue through which records warm their assets: asynchronous asset loads run as per-frame
// tasks, at most 13 at once, in queue order, each given its priority as the engine's load
// priority; a Sync load, or one without the task manager, is done at once. The loaded asset is
// not kept: the caller fetches it afterwards, cheaply. Callbacks get (depName, type); an
// exception from one is logged and the queue goes on. Process-wide singleton; main thread only.

#include "engine/assets/AssetBundle.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "resources/ResObject.h"
#include "resources/ResPriority.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace nolt {

class NoltAssetLoader {
public:
    using Callback = engine::Delegate<void(const std::string& depName, const ResType& type)>;

    struct AssetInfo {
        std::string depName;
        std::shared_ptr<engine::AssetBundle> ab;
        ResType type;
        ResPriority priority = ResPriority::Async;
        Callback callBack;
    };

    static constexpr std::int32_t maxCoroutineNum = 13;

    static NoltAssetLoader& Singleton();

    // Loads the asset now, then calls onCmp; nothing at all without onCmp.
    void LoadAsset(const std::shared_ptr<engine::AssetBundle>& ab, const std::string& depName, const ResType& type,
                   const Callback& onCmp);
    void LoadAssetAsync(const std::shared_ptr<engine::AssetBundle>& ab, const std::string& depName, const ResType& type,
                        const Callback& onCmp, ResPriority priority);

    [[nodiscard]] std::int32_t nowCoroutineNum() const { return workers; }
    [[nodiscard]] const std::deque<AssetInfo>& toLoadList() const { return queue; }

private:
    engine::Coroutine worker();
    void startWorker();

    std::int32_t workers = 0;
    std::deque<AssetInfo> queue;
};

} // namespace nolt
