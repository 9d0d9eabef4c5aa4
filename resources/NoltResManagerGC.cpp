// Constant resources and the collection operations of NoltResManager. Every walk goes over the
// records with a count of 0 or less, in table order, and only those.
#include "resources/NoltResManager.h"

#include "engine/core/Time.h"
#include "foundation/Debuger.h"

#include <unordered_set>

namespace nolt {

void NoltResManager::AddConstRes(const std::string& resName) {
    if (resName.empty()) {
        Debuger::Err("ResManager.AddConstRes 资源名字为空");
        return;
    }
    constResMap[resName] = true;
}

void NoltResManager::RemoveConstRes(const std::string& resName) {
    if (resName.empty()) {
        Debuger::Err("ResManager.RemoveConstRes 资源名字为空");
        return;
    }
    constResMap.erase(resName);
}

// Presence of the name alone decides; the bool stored with it is never read. The reference count
// plays no part in the answer.
bool NoltResManager::CanGC(const std::string& resName) const {
    return !constResMap.contains(resName);
}

// The record leaves the table only after its Unload has answered true. A name without a record and
// a refused unload both give false, which GC uses to tell whether a pass changed anything.
bool NoltResManager::unloadRecord(const std::string& resName, bool unloadDep) {
    const auto record = loadedAssetsMap.Get(resName);
    if (!record || !record->Unload(unloadDep)) {
        return false;
    }
    loadedAssetsMap.Remove(resName);
    return true;
}

void NoltResManager::GCObj(const std::string& resName) {
    if (resName.empty()) {
        Debuger::Err("ResManager.GCObj 资源名字为空");
        return;
    }
    if (!loadedAssetsMap.Contains(resName)) {
        Debuger::Wrn("gc resources are not in the resource list：" + resName);
        return;
    }
    if (CanGC(resName)) {
        (void)unloadRecord(resName, true);
    }
}

// Matches by substring unless mustEqual is set: "ui" picks both "ui/login" and "gui", while with
// mustEqual it picks just "ui". Names are gathered first and unloaded afterwards, because
// unloading removes entries from the table the walk steps through by position.
void NoltResManager::GCByName(const std::string& name, bool mustEqual, bool gcDep) {
    if (name.empty()) {
        Debuger::Err("ResManager.GCByName 资源名字为空");
        return;
    }
    std::vector<std::string> collected;
    for (auto entry = loadedAssetsMap.NextUnreferenced(0); entry;
         entry = loadedAssetsMap.NextUnreferenced(entry->first + 1)) {
        const auto& resName = entry->second;
        const bool matches = mustEqual ? resName == name : resName.find(name) != std::string::npos;
        if (matches && CanGC(resName)) {
            collected.push_back(resName);
        }
    }
    for (const auto& resName : collected) {
        (void)unloadRecord(resName, gcDep);
    }
}

// True means the limit was hit and more may be waiting. With gcNum 2 and exactly two records that
// unload, the first call returns true and the next one false. The limit is tested after an unload,
// so a gcNum of 0 or less still lets one record go.
bool NoltResManager::StepGC(std::int32_t gcNum) {
    std::vector<std::string> noted;
    bool limitReached = false;
    for (auto entry = loadedAssetsMap.NextUnreferenced(0); entry && !limitReached;
         entry = loadedAssetsMap.NextUnreferenced(entry->first + 1)) {
        if (!CanGC(entry->second)) {
            continue;
        }
        if (auto* record = loadedAssetsMap.Find(entry->second); record && record->Unload(false)) {
            noted.push_back(entry->second);
            limitReached = static_cast<std::int32_t>(noted.size()) >= gcNum;
        }
    }
    // Removal waits until the walk is over, so the positions it continues from do not shift under
    // it.
    for (const auto& resName : noted) {
        loadedAssetsMap.Remove(resName);
    }
    return limitReached;
}

void NoltResManager::GC(bool depGC, bool clearCache) {
    // Pooled instances hold references on their records, so emptying the pool first lets those
    // records reach 0 in time for the first pass.
    if (clearCache) {
        ClearCache(0);
    }
    for (;;) {
        // This pass's records first: a dependency freed by the pass falls in the next one.
        std::vector<std::string> pass;
        for (auto entry = loadedAssetsMap.NextUnreferenced(0); entry;
             entry = loadedAssetsMap.NextUnreferenced(entry->first + 1)) {
            if (CanGC(entry->second)) {
                pass.push_back(entry->second);
            }
        }
        bool unloaded = false;
        for (const auto& resName : pass) {
            // The call stands left of the || on purpose: the other way round, the first success
            // would short-circuit and skip the rest of the pass.
            unloaded = unloadRecord(resName, false) || unloaded;
        }
        // Another pass runs only if this one removed a record, so the loop ends once a pass
        // achieves nothing.
        if (!depGC || !unloaded) {
            return;
        }
    }
}

void NoltResManager::GCByTime(std::int32_t gcNum) {
    if (gcTimeList.empty()) {
        gcTimeList = {60, 180, 300, 600};
    }
    const float now = engine::Time::time();
    std::vector<std::string> picked;
    std::unordered_set<std::string> pickedSet;
    const auto enough = [&] { return static_cast<std::int64_t>(picked.size()) > gcNum; };
    // Thresholds are read from the back, so the ascending list gives the longest unused records
    // the first places. With the default list, a record idle for 200 fails 600 and 300 and is
    // picked at 180. One idle for 700 exceeds all four, and pickedSet keeps it from being picked
    // again.
    for (auto threshold = gcTimeList.rbegin(); threshold != gcTimeList.rend() && !enough(); ++threshold) {
        for (auto entry = loadedAssetsMap.NextUnreferenced(0); entry && !enough();
             entry = loadedAssetsMap.NextUnreferenced(entry->first + 1)) {
            const auto& resName = entry->second;
            if (pickedSet.contains(resName) || !logicMap.contains(resName) || !CanGC(resName)) {
                continue;
            }
            if (now - loadedAssetsMap.Find(resName)->lastRefTime() > *threshold) {
                picked.push_back(resName);
                pickedSet.insert(resName);
            }
        }
    }
    for (const auto& resName : picked) {
        (void)unloadRecord(resName, true);
    }
}

} // namespace nolt
