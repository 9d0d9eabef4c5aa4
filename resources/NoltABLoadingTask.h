#pragma once
// One bundle load in flight for the resource manager: requests the bundle's dependencies
// first (each distinct one once, each holding one reference from the bundle once it reports),
// then asks the bundle router for the bundle, and hands it to the manager's completion step.
// Its priority is only ever raised; a raise asks again at the new priority. A dependency that
// leads back to the bundle itself is a cycle: the load is reported as failed (no bundle) instead
// of waiting forever. Later deliveries of a finished load go no further than the duplicate log
// line. Made shared (the router's callbacks keep it alive). Main thread only.

#include "engine/assets/AssetBundle.h"
#include "engine/core/Delegate.h"
#include "engine/core/Task.h"
#include "resources/ResPriority.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nolt {

class NoltABLoadingTask : public std::enable_shared_from_this<NoltABLoadingTask> {
public:
    using OutCallback = engine::Delegate<void(const std::string& resName)>;
    using OutCallbacks = engine::Event<const std::string&>;
    using ResCallback =
        engine::Delegate<void(const std::string& resName, const std::shared_ptr<engine::AssetBundle>& ab)>;

    NoltABLoadingTask();
    NoltABLoadingTask(const NoltABLoadingTask&) = delete;
    NoltABLoadingTask& operator=(const NoltABLoadingTask&) = delete;
    // A load dropped unfinished (a fresh world) cancels its task, so no awaiter is left hanging.
    ~NoltABLoadingTask();

    void Init(std::string res, ResCallback onResLoaded, const OutCallback& outCb,
              std::optional<std::vector<std::string>> deps, ResPriority priority);
    void AddCallback(ResPriority priority, const OutCallback& callback);
    // Completes after the requesters' callbacks; already complete once the bundle was delivered.
    [[nodiscard]] engine::Task<> GetLoadingTask() const;
    [[nodiscard]] const OutCallbacks& GetOutCallBack() const { return outCallBack; }
    // A task that is already complete.
    [[nodiscard]] static engine::Task<> CompletedTask();

    // The dependencies that hold a reference from this bundle, in list order.
    [[nodiscard]] std::vector<std::string> ReferencedDependences() const;

    [[nodiscard]] const std::string& resName() const { return name; }
    [[nodiscard]] ResPriority priority() const { return currentPriority; }
    [[nodiscard]] const std::optional<std::vector<std::string>>& dependences() const { return deps; }
    [[nodiscard]] std::int32_t depCount() const { return dependencyCount; }
    [[nodiscard]] std::int32_t loadedDepNum() const { return reportedCount; }
    // The names this load still waits for.
    [[nodiscard]] std::vector<std::string> PendingDependences() const;

private:
    void Setup();
    void OnDepResLoaded(const std::string& res);
    void onSelfLoaded(const std::string& res, const std::shared_ptr<engine::AssetBundle>& ab);
    void askRouter();
    // The loading chain from the dependency back to this bundle, when there is one.
    [[nodiscard]] std::vector<std::string> cycleThrough(const std::string& dependency) const;
    void failCycle(const std::vector<std::string>& chain);
    [[nodiscard]] std::vector<std::string> dependencesWhere(bool hasReported) const;
    [[nodiscard]] std::optional<std::size_t> placeOf(const std::string& dependency) const;

    std::string name;
    ResPriority currentPriority = ResPriority::Async;
    std::optional<std::vector<std::string>> deps;
    OutCallbacks outCallBack;
    ResCallback resCallBack;
    // Which dependencies have reported in, by their place in deps.
    std::vector<bool> reported;
    std::int32_t dependencyCount = 0;
    std::int32_t reportedCount = 0;
    mutable std::optional<engine::TaskCompletionSource<>> tcs;
    bool delivered = false;
    // The requesters' callbacks have run: the loading task reads as complete.
    bool taskDone = false;
};

} // namespace nolt
