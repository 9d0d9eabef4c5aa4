#pragma once
// The process-wide resource manager: bundles by resource name, requested with a priority (a
// callback or an awaitable task tells when the load has ended, on success and failure alike),
// objects taken out of loaded bundles, each taking one reference on the bundle's record, a pool
// of recycled scene objects, constant resources, and the collection that unloads records with a
// count of 0 or less that are not constant. A name is loading (one task) or loaded (a record,
// empty when nothing came) or absent, never two of these. Callbacks may run inside the
// requesting call, so requesters must accept re-entry. Nothing throws to callers; the task
// forms carry their exceptions. Main thread only.

#include "engine/assets/AssetBundle.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "resources/NoltABLoadingTask.h"
#include "resources/NoltAssetTable.h"
#include "resources/NoltGameAsset.h"
#include "resources/ResObject.h"
#include "resources/ResPriority.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nolt {

class NoltResManager {
public:
    using Callback = NoltABLoadingTask::OutCallback;
    using AssetCallback = NoltGameAsset::AssetCallback;

    static NoltResManager& Singleton();

    // Requests: callback form and task form.
    void Request(const std::string& resName, const Callback& func, ResPriority priority = ResPriority::Async,
                 bool isLogicReq = true);
    engine::Task<> Request(const std::string& resName, ResPriority priority = ResPriority::Async,
                           bool isLogicReq = true);
    engine::Task<> innerRequst(const std::string& resName, const Callback& func,
                               ResPriority priority = ResPriority::Async, bool isLogicReq = true);
    // Every later request for a name not yet loaded runs at priority while unite holds.
    void UnitePriority(bool unite, ResPriority priority = ResPriority::Async);
    // The collection hook run before each new load; null restores the simple policy.
    void SetGCPolicy(engine::Action policyFunc);
    [[nodiscard]] static bool PriorityLegal(ResPriority priority);
    [[nodiscard]] std::optional<std::vector<std::string>> GetDependences(const std::string& resName) const;
    // Completion step of a loading task.
    void OnABLoaded(const std::string& resName, const std::shared_ptr<engine::AssetBundle>& ab);
    static void LogDuplicate(const std::string& resName);

    // Objects. An empty depName means the bundle's own name; a template (prefab) is handed out
    // as a new instance named like it. A pooled instance of the name comes first, without a
    // new reference.
    [[nodiscard]] ResObject GetLoadedObj(const std::string& resName, const std::string& depName = {},
                                         const ResType& type = {});
    template <class T>
    [[nodiscard]] ResObject::Result<T> GetLoadedObj(const std::string& resName, const std::string& depName = {}) {
        return GetLoadedObj(resName, depName, ResObject::TypeOf<T>()).template As<T>();
    }
    void RequestDep(const std::string& resName, const std::string& depName, const ResType& type,
                    const AssetCallback& callback, ResPriority priority = ResPriority::Async);
    [[nodiscard]] ResObject LoadObjSync(const std::string& resName, const std::string& depName = {},
                                        const ResType& type = {});
    template <class T>
    [[nodiscard]] ResObject::Result<T> LoadObjSync(const std::string& resName, const std::string& depName = {}) {
        return LoadObjSync(resName, depName, ResObject::TypeOf<T>()).template As<T>();
    }
    engine::Task<ResObject> LoadObjAsync(std::string res, std::string dep = "", ResType type = {},
                                         ResPriority priority = ResPriority::Async);
    template <class T>
    engine::Task<ResObject::Result<T>> LoadObjAsync(std::string res, std::string dep = "",
                                                    ResPriority priority = ResPriority::Async) {
        co_await innerRequst(res, Callback(), priority, true);
        co_return GetLoadedObj<T>(res, dep);
    }
    engine::Task<engine::Handle<engine::GameObject>> LoadGoAsync(std::string resName, engine::Vector3 pos,
                                                                 engine::Quaternion rot,
                                                                 ResPriority priority = ResPriority::Async,
                                                                 bool preferCache = false);
    // Null when the load cannot finish inside the call (the request priority is united to an
    // asynchronous one); the load goes on for later requests.
    engine::GameObject* LoadGoSync(const std::string& resName, const engine::Vector3& pos,
                                   const engine::Quaternion& rot, bool preferCache = false);
    [[nodiscard]] bool IsResLoaded(const std::string& resName) const;
    // The record and those of all its dependencies exist and hold their bundles.
    [[nodiscard]] bool IsResCompleteLoaded(const std::string& resName) const;
    void AddRef(const std::string& resName);
    void ReturnObj(const std::string& resName);
    ResObject LoadEditorAsset(const std::string& path, const ResType& type);

    // The pool of recycled scene objects.
    void RecycleObj(engine::GameObject* go);
    void ClearCache(std::int32_t leftMax = 0);
    void SetMaxCacheNum(std::int32_t num);
    [[nodiscard]] bool HasCache(const std::string& resName) const;

    // Constant resources and collection.
    void AddConstRes(const std::string& resName);
    void RemoveConstRes(const std::string& resName);
    [[nodiscard]] bool CanGC(const std::string& resName) const;
    void GCObj(const std::string& resName);
    void GCByName(const std::string& name, bool mustEqual = false, bool gcDep = false);
    bool StepGC(std::int32_t gcNum = 1);
    void GC(bool depGC = true, bool clearCache = false);
    void GCByTime(std::int32_t gcNum = 20);
    void DebugAllRefNow() const;

    engine::Action gcPolicyFunc;
    bool isPriorityUnited = false;
    ResPriority unitePriority = ResPriority::Async;
    std::unordered_map<std::string, bool> logicMap;
    NoltAssetTable loadedAssetsMap;
    std::unordered_map<std::string, std::shared_ptr<NoltABLoadingTask>> loadingTaskMap;
    std::int32_t tryGCNum = 0;
    std::int32_t gcTriggerNum = 20;

    std::unordered_map<std::string, bool> constResMap;
    std::int32_t cacheMaxNum = 10;
    std::unordered_map<std::string, std::vector<engine::Handle<engine::GameObject>>> cachePool;
    std::vector<float> gcTimeList;

private:
    void SimpleGCPolicy();
    // A name that fails the path check never reaches a source: one error line, and an empty
    // record in its place. False for a safe name.
    bool refusedAsUnsafe(const std::string& resName);
    void reserveForDependencyTable();
    void runGCPolicy();
    // The top pooled instance of the name, taken out; null (its stack emptied, logged) when the
    // top one was destroyed elsewhere.
    engine::GameObject* takePooled(const std::string& resName);
    void dropPool(const std::string& resName, std::vector<engine::Handle<engine::GameObject>>& stack);
    // Takes a reference and makes the template of the record into an instance at pos and rot.
    engine::GameObject* instantiateGo(const std::string& resName, const engine::Vector3& pos,
                                      const engine::Quaternion& rot);
    engine::GameObject* pooledGo(const std::string& resName, const engine::Vector3& pos, const engine::Quaternion& rot);
    bool isCompleteLoaded(const std::string& resName, std::unordered_map<std::string, bool>& seen) const;
    // Unloads and removes the record; false when it stays.
    bool unloadRecord(const std::string& resName, bool unloadDep);
};

} // namespace nolt
