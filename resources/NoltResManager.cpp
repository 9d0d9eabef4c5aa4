/*
 * Turns requests for bundles by name into shared loads and keeps a reference-counted record of
 * each finished one. A request is answered at once from loadedAssetsMap, joins a running task in
 * loadingTaskMap, or starts a new task; OnABLoaded then moves the name from the loading table to
 * the loaded one and runs the waiting callbacks. A record can be empty, so being recorded is not
 * the same as being usable: IsResLoaded tells the first, IsResCompleteLoaded the second,
 * dependencies included. Starting a new load also drives the garbage collection policy.
 */
#include "resources/NoltResManager.h"

#include "engine/core/ResetSingleton.h"
#include "engine/io/SafeName.h"
#include "engine/io/UnsafeNameError.h"
#include "foundation/Debuger.h"
#include "foundation/GuardedCall.h"
#include "resources/NoltResDepManager.h"

namespace nolt {

NoltResManager& NoltResManager::Singleton() {
    return engine::ResetSingleton<NoltResManager>();
}

bool NoltResManager::PriorityLegal(ResPriority priority) {
    // One unsigned comparison covers both ends of the range 2 to 5: 5 gives 3 and passes, 6 gives
    // 4 and fails, and 1 gives -1, which wraps to a huge value and fails.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(priority) - 2) < 4u;
}

void NoltResManager::Request(const std::string& resName, const Callback& func, ResPriority priority, bool isLogicReq) {
    (void)innerRequst(resName, func, priority, isLogicReq);
}

engine::Task<> NoltResManager::Request(const std::string& resName, ResPriority priority, bool isLogicReq) {
    return innerRequst(resName, Callback(), priority, isLogicReq);
}

// The order of the checks matters: a recorded name is answered first, a running load is joined
// next, and only a name new to both tables is checked as a path, triggers the collection policy
// and gets a task.
engine::Task<> NoltResManager::innerRequst(const std::string& resName, const Callback& func, ResPriority priority,
                                           bool isLogicReq) {
    if (resName.empty()) {
        Debuger::Err("ResManager.Request the resource name is empty");
        if (func) {
            GuardedCall([&] { func(resName); });
        }
        return NoltABLoadingTask::CompletedTask();
    }
    // The callback runs here before the request returns. An empty record matches too, so a refused
    // name is not tried again while its record stays.
    if (loadedAssetsMap.Contains(resName)) {
        if (func) {
            GuardedCall([&] { func(resName); });
        }
        return NoltABLoadingTask::CompletedTask();
    }
    if (!PriorityLegal(priority)) {
        Debuger::Wrn("the resource load priority is invalid");
        priority = ResPriority::Async;
    }
    if (isLogicReq) {
        logicMap[resName] = true;
    }
    // Applied after the legality check, so a united priority also replaces the Async fallback.
    // UnitePriority itself stores only legal values.
    if (isPriorityUnited) {
        priority = unitePriority;
    }
    if (const auto it = loadingTaskMap.find(resName); it != loadingTaskMap.end()) {
        const auto task = it->second;
        task->AddCallback(priority, func);
        return task->GetLoadingTask();
    }
    if (refusedAsUnsafe(resName)) {
        if (func) {
            GuardedCall([&] { func(resName); });
        }
        return NoltABLoadingTask::CompletedTask();
    }
    reserveForDependencyTable();
    // Runs before the new name enters loadingTaskMap, so the policy does not see a half-started
    // load.
    runGCPolicy();
    // In the table before Init, so a load that ends inside Init finds its task, and a nested
    // request for the name joins it.
    const auto task = std::make_shared<NoltABLoadingTask>();
    loadingTaskMap[resName] = task;
    task->Init(
        resName,
        NoltABLoadingTask::ResCallback([](const std::string& name, const std::shared_ptr<engine::AssetBundle>& ab) {
            Singleton().OnABLoaded(name, ab);
        }),
        func, GetDependences(resName), priority);
    // The local pointer keeps the task alive here even when the load ended inside Init and
    // OnABLoaded has already erased its table entry.
    return task->GetLoadingTask();
}

bool NoltResManager::refusedAsUnsafe(const std::string& resName) {
    try {
        engine::SafeName::CheckRelativePath(resName);
        return false;
    } catch (const engine::UnsafeNameError& error) {
        Debuger::Err("ResManager.Request the resource name cannot be used", error.what());
    }
    // An empty record with no dependencies: it failed like a bundle no source holds, took no
    // references, and answers later requests at once.
    auto record = std::make_shared<NoltGameAsset>();
    record->Init(resName, nullptr, {});
    loadedAssetsMap.Add(resName, std::move(record));
    return true;
}

void NoltResManager::reserveForDependencyTable() {
    // A game loads most of the bundles its dependency table names: sized for them at the first
    // load, the tables never regrow, which walks every entry so far, far apart in memory.
    if (!loadedAssetsMap.empty()) {
        return;
    }
    const std::size_t named = NoltResDepManager::Singleton().depConfMap.size();
    loadedAssetsMap.Reserve(named);
    // The table can become empty again later and bring the next load back here; the test leaves a
    // bucket array that is already large enough alone.
    if (named > logicMap.bucket_count()) {
        logicMap.reserve(named);
    }
}

// A policy that has been set replaces the built-in one entirely, so tryGCNum stands still
// meanwhile.
void NoltResManager::runGCPolicy() {
    GuardedCall([&] {
        if (gcPolicyFunc) {
            gcPolicyFunc();
        } else {
            SimpleGCPolicy();
        }
    });
}

// Counts new loads, not requests, since joined and already recorded names never get here. With
// gcTriggerNum at 3, two calls return early and the third collects and starts the count again.
void NoltResManager::SimpleGCPolicy() {
    if (++tryGCNum < gcTriggerNum) {
        return;
    }
    tryGCNum = 0;
    ClearCache(5);
    GCByTime(20);
}

// An illegal priority rejects the whole call, so even switching the united mode off needs a legal
// value.
void NoltResManager::UnitePriority(bool unite, ResPriority priority) {
    if (!PriorityLegal(priority)) {
        Debuger::Wrn("the resource load priority is invalid");
        return;
    }
    isPriorityUnited = unite;
    unitePriority = priority;
}

// Passing an empty action brings SimpleGCPolicy back.
void NoltResManager::SetGCPolicy(engine::Action policyFunc) {
    gcPolicyFunc = std::move(policyFunc);
}

std::optional<std::vector<std::string>> NoltResManager::GetDependences(const std::string& resName) const {
    return NoltResDepManager::Singleton().GetDependence(resName, false);
}

void NoltResManager::LogDuplicate(const std::string& resName) {
    Debuger::Log("==========the resource load is duplicated？？？？:" + resName);
}

// Can run inside the task's Init or later. Without a task the dependencies come from the table
// instead; on a duplicate the first record stays.
void NoltResManager::OnABLoaded(const std::string& resName, const std::shared_ptr<engine::AssetBundle>& ab) {
    std::shared_ptr<NoltABLoadingTask> task;
    if (const auto it = loadingTaskMap.find(resName); it != loadingTaskMap.end()) {
        task = it->second;
    }
    // The record gives back exactly the references its load took.
    auto dependences =
        task ? task->ReferencedDependences() : GetDependences(resName).value_or(std::vector<std::string>());
    auto record = std::make_shared<NoltGameAsset>();
    record->Init(resName, ab, std::move(dependences));
    // Adding refuses a name already recorded: one lookup in the table tells both.
    if (!loadedAssetsMap.Add(resName, std::move(record))) {
        LogDuplicate(resName);
        return;
    }
    if (!task) {
        return;
    }
    // The name is recorded and out of the loading table before any callback runs, so a callback
    // that requests it again is answered at once instead of joining a finished task. The local
    // task pointer keeps the callback list alive after the erase.
    loadingTaskMap.erase(resName);
    const auto& callbacks = task->GetOutCallBack();
    if (!callbacks.Empty()) {
        GuardedCall([&] { callbacks.Invoke(resName); });
    }
}

bool NoltResManager::IsResLoaded(const std::string& resName) const {
    return !resName.empty() && loadedAssetsMap.Contains(resName);
}

// Stricter than IsResLoaded: an empty record fails, and so does a missing or empty one anywhere
// below.
bool NoltResManager::IsResCompleteLoaded(const std::string& resName) const {
    std::unordered_map<std::string, bool> seen;
    return isCompleteLoaded(resName, seen);
}

bool NoltResManager::isCompleteLoaded(const std::string& resName, std::unordered_map<std::string, bool>& seen) const {
    // A name met again answers what it answered (or, while its own check runs, true), so cycles
    // and shared dependencies are checked once.
    if (const auto it = seen.find(resName); it != seen.end()) {
        return it->second;
    }
    // The leading digit tells the cause: 1 an empty name, 2 no record, 3 an empty record, 4 a
    // failed dependency. A failure deep down logs one line for each level on the way up.
    const auto fail = [&](const char* prefix, const std::string& name) {
        Debuger::Wrn(prefix + name + " 未加载");
        seen[resName] = false;
        return false;
    };
    if (resName.empty()) {
        return fail("1依赖资源 ", resName);
    }
    const auto* record = loadedAssetsMap.Find(resName);
    if (!record) {
        return fail("2依赖资源 ", resName);
    }
    if (record->IsEmpty()) {
        return fail("3依赖资源 ", resName);
    }
    // Set before the dependencies are walked, which is what ends a cycle. If A needs B and C, and
    // B needs A, then B passes on A's provisional true; should C be missing, A still turns false,
    // and the first failure ends the walk up to the root.
    seen[resName] = true;
    if (const auto deps = GetDependences(resName)) {
        for (const auto& dependency : *deps) {
            if (!isCompleteLoaded(dependency, seen)) {
                return fail("4依赖资源 ", dependency);
            }
        }
    }
    return true;
}

void NoltResManager::AddRef(const std::string& resName) {
    auto* record = loadedAssetsMap.Find(resName);
    if (!record) {
        Debuger::Err("No resources could be found and references could not be added > " + resName);
        return;
    }
    record->AddRef();
}

// Counterpart of AddRef: it lowers the count on this one record and unloads nothing here itself.
void NoltResManager::ReturnObj(const std::string& resName) {
    if (resName.empty()) {
        Debuger::Err("ResManager.ReturnObj 资源名字为空");
        return;
    }
    auto* record = loadedAssetsMap.Find(resName);
    if (!record) {
        Debuger::Wrn("the returned resource is not in the resource list：" + resName);
        return;
    }
    record->RemoveRef();
}

void NoltResManager::DebugAllRefNow() const {
    Debuger::Wrn("current reference count：----------------------↓↓↓↓--------------------------",
                 loadedAssetsMap.size());
    // Next gives the first entry at or after a position, so the walk continues from one past the
    // last position. The name has just come from the table, so Find needs no null check.
    for (auto entry = loadedAssetsMap.Next(0); entry; entry = loadedAssetsMap.Next(entry->first + 1)) {
        const auto* record = loadedAssetsMap.Find(entry->second);
        Debuger::Wrn("resName:" + entry->second + "\trefNum: " + std::to_string(record->refNum()) +
                     "\tlastRefTime:" + Debuger::Join(record->lastRefTime()));
    }
}

} // namespace nolt
