#pragma once
// The bundle load queue shared by the update-folder loader, the build-in container and the
// expansion file: queued asynchronous loads with at most 13 running at once as per-frame tasks,
// repeated requests for one bundle merged into one load, and a synchronous request taking over
// a load still in flight (its bundle is read at once; the asynchronous completion then calls
// nothing). Callbacks are called once, with the bundle or with null; each is guarded on its
// own, so one that throws is logged and stops nothing. As a bundle source it keeps no versions:
// it opens the one copy it has. Subclasses say which names they hold, how names map to keys,
// which requests go straight to an immediate load, and how a bundle is opened. Main thread only.

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/core/Coroutine.h"
#include "resources/NoltABRequest.h"
#include "resources/NoltABSource.h"
#include "resources/ResPriority.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace nolt {

class NoltABLoadQueue : public NoltABSource {
public:
    using Callback = NoltABRequest::Callback;

    static constexpr int kMaxWorkers = 13;

    // Immediate load, no callback.
    [[nodiscard]] std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const std::string& resName);
    // Immediate load (taking over a queued or running load of the name), result through onCmp.
    void LoadAssetBundle(const std::string& resName, const Callback& onCmp);
    // Queued load; Sync (and what the subclass sends there) loads at once.
    void LoadAssetBundleAsync(const std::string& resName, const Callback& onCmp, ResPriority priority);

    [[nodiscard]] int workerCount() const { return workers; }
    [[nodiscard]] std::size_t queuedCount() const { return toLoadList.size(); }
    [[nodiscard]] const std::map<std::string, std::shared_ptr<NoltABRequest>, std::less<>>& loading() const {
        return loadingMap;
    }

    [[nodiscard]] std::shared_ptr<engine::AssetBundle> Open(const std::string& resName, int version) override;
    void OpenAsync(const std::string& resName, int version, ResPriority priority, OnOpened onOpened) override;

protected:
    // The loadingMap key of a requested name.
    [[nodiscard]] virtual std::string mapKey(const std::string& resName) const { return resName; }
    [[nodiscard]] virtual bool loadsAtOnce(const std::string& resName, ResPriority priority) {
        (void)resName;
        return priority == ResPriority::Sync;
    }
    [[nodiscard]] virtual std::shared_ptr<engine::AssetBundle> immediateLoad(const std::string& resName) = 0;
    [[nodiscard]] virtual std::shared_ptr<engine::AssetBundleCreateRequest> asyncLoad(const std::string& resName) = 0;
    [[nodiscard]] virtual std::string noCallbackMessage() const = 0;

private:
    // immediateLoad, with anything it throws logged and read as null.
    std::shared_ptr<engine::AssetBundle> openNow(const std::string& resName);
    engine::Coroutine worker();
    void finish(const std::string& name, const std::shared_ptr<NoltABRequest>& entry);
    void startWorker();
    static void call(const NoltABRequest::Callbacks& callbacks, const std::string& name,
                     const std::shared_ptr<engine::AssetBundle>& bundle);

    std::map<std::string, std::shared_ptr<NoltABRequest>, std::less<>> loadingMap;
    std::deque<std::string> toLoadList;
    int workers = 0;
};

} // namespace nolt
