// The object operations and the pool of recycled scene objects of NoltResManager.
#include "resources/NoltResManager.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Transform.h"
#include "foundation/Debuger.h"
#include "foundation/GuardedCall.h"

namespace nolt {

namespace {
// A template becomes an instance named like it, so recycling keys it by that name.
engine::GameObject* instantiate(const engine::Prefab& prefab) {
    auto* instance = prefab.Instantiate();
    if (instance) {
        instance->SetName(prefab.name());
    }
    return instance;
}
} // namespace

// Works as a stack: the instance recycled last comes out first. The reference RecycleObj took for
// it stays on the record and passes to the receiver, so callers must not add another.
engine::GameObject* NoltResManager::takePooled(const std::string& resName) {
    if (cachePool.empty()) {
        return nullptr;
    }
    const auto it = cachePool.find(resName);
    if (it == cachePool.end() || it->second.empty()) {
        return nullptr;
    }
    auto& stack = it->second;
    auto* instance = stack.back().get();
    stack.pop_back();
    if (instance) {
        return instance;
    }
    // The destroyed instance and the ones under it leave the pool with their references.
    auto* record = loadedAssetsMap.Find(resName);
    // This releases the reference of the destroyed top instance, which is already popped; dropPool
    // releases those of the others. For a stack of three that makes one here and two there.
    if (record) {
        record->RemoveRef();
    }
    dropPool(resName, stack);
    Debuger::Err("the go in the cache has been destroyed: " + resName);
    return nullptr;
}

// Leaves the name's entry in cachePool with an empty stack, which takePooled and HasCache treat
// like a missing one.
void NoltResManager::dropPool(const std::string& resName, std::vector<engine::Handle<engine::GameObject>>& stack) {
    // The handles move to a local vector before anything is destroyed, so game code that runs
    // during Destroy and recycles into the same name cannot disturb this loop. For the same reason
    // the record is looked up anew for each handle.
    const auto dropped = std::move(stack);
    stack.clear();
    for (const auto& handle : dropped) {
        engine::Object::Destroy(handle.get());
        if (auto* record = loadedAssetsMap.Find(resName)) {
            record->RemoveRef();
        }
    }
}

// The pool is asked by resName alone, before the record and without regard to depName or type. The
// instance comes out inactive, as RecycleObj left it, and is switched on here; its position and
// parent are left to the caller.
ResObject NoltResManager::GetLoadedObj(const std::string& resName, const std::string& depName, const ResType& type) {
    if (resName.empty()) {
        Debuger::Err("ResManager.GetLoadedObj the resource name is empty");
        return nullptr;
    }
    if (auto* pooled = takePooled(resName)) {
        pooled->SetActive(true);
        return ResObject(pooled);
    }
    const auto record = loadedAssetsMap.Get(resName);
    if (!record) {
        Debuger::Err("If you don't have the resources you want, please request them first:" + resName + "," + depName);
        return nullptr;
    }
    record->AddRef();
    auto asset = record->GetAsset(depName.empty() ? resName : depName, type);
    // A template is never handed out itself, since changes to it would show in later instances;
    // other assets are passed on as they are.
    if (const auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset)) {
        return ResObject(instantiate(*prefab));
    }
    return ResObject(std::move(asset));
}

// A refused request is answered inside the call, with the same three arguments the caller gave, so
// nothing in the callback's arguments marks a failure. An accepted request leaves the answer to
// the record.
void NoltResManager::RequestDep(const std::string& resName, const std::string& depName, const ResType& type,
                                const AssetCallback& callback, ResPriority priority) {
    const auto answer = [&] {
        if (callback) {
            GuardedCall([&] { callback(resName, depName, type); });
        }
    };
    if (resName.empty()) {
        Debuger::Err("ResManager.GetLoadedObj the resource name is empty");
        answer();
        return;
    }
    const auto record = loadedAssetsMap.Get(resName);
    if (!record) {
        Debuger::Err("the resource is not loaded please firstRequest", resName);
        answer();
        return;
    }
    // An illegal priority does not fail the request; it is logged and the load runs as Async.
    if (!PriorityLegal(priority)) {
        Debuger::Wrn("the resource load priority is invalid");
        priority = ResPriority::Async;
    }
    record->LoadAsset(depName.empty() ? resName : depName, type, callback, priority);
}

ResObject NoltResManager::LoadObjSync(const std::string& resName, const std::string& depName, const ResType& type) {
    if (resName.empty()) {
        Debuger::Err("ResManager.LoadObjSync the resource name is empty");
        return nullptr;
    }
    // A record left empty by a failed load counts as present too, so the name is not requested
    // again here.
    if (loadedAssetsMap.Contains(resName)) {
        return GetLoadedObj(resName, depName, type);
    }
    (void)innerRequst(resName, Callback(), ResPriority::Sync, true);
    // If the request priority is united to an asynchronous one, the load may still be running at
    // this point. The lookup then finds no record, and the caller gets null with a warning.
    auto object = GetLoadedObj(resName, depName, type);
    if (!object) {
        Debuger::Wrn("ResManager.LoadObjSync no resources found >> " + resName);
    }
    return object;
}

// Names and type are taken by value because the coroutine can outlive the caller's arguments. The
// request is made even for a loaded name, and the object is looked up only after the wait, when
// the record is there.
engine::Task<ResObject> NoltResManager::LoadObjAsync(std::string res, std::string dep, ResType type,
                                                     ResPriority priority) {
    co_await innerRequst(res, Callback(), priority, true);
    co_return GetLoadedObj(res, dep, type);
}

engine::GameObject* NoltResManager::pooledGo(const std::string& resName, const engine::Vector3& pos,
                                             const engine::Quaternion& rot) {
    auto* pooled = takePooled(resName);
    if (!pooled) {
        return nullptr;
    }
    // The pose is set while the instance is still inactive, so code that runs on activation
    // already sees the new place.
    pooled->transform()->SetPosition(pos);
    pooled->transform()->SetRotation(rot);
    pooled->SetActive(true);
    return pooled;
}

// Gives null when the name has no record or when its main asset is not a template. The asset is
// looked up under the resource name itself, as GetLoadedObj does for an empty depName.
engine::GameObject* NoltResManager::instantiateGo(const std::string& resName, const engine::Vector3& pos,
                                                  const engine::Quaternion& rot) {
    const auto record = loadedAssetsMap.Get(resName);
    if (!record) {
        return nullptr;
    }
    record->AddRef();
    const auto prefab =
        std::dynamic_pointer_cast<engine::Prefab>(record->GetAsset(resName, engine::AssetType::Of<engine::Prefab>()));
    if (!prefab) {
        return nullptr;
    }
    auto* instance = instantiate(*prefab);
    if (instance) {
        instance->transform()->SetPosition(pos);
        instance->transform()->SetRotation(rot);
    }
    return instance;
}

engine::Task<engine::Handle<engine::GameObject>> NoltResManager::LoadGoAsync(std::string resName, engine::Vector3 pos,
                                                                             engine::Quaternion rot,
                                                                             ResPriority priority, bool preferCache) {
    if (resName.empty()) {
        Debuger::Err("ResManager.LoadObjSync the resource name is empty");
        co_return nullptr;
    }
    if (!loadedAssetsMap.Contains(resName)) {
        co_await innerRequst(resName, Callback(), priority, true);
    }
    // The pool is consulted only on request here, unlike in GetLoadedObj, and only after the load,
    // so even a pooled instance waits for a name that is not loaded yet.
    if (preferCache) {
        if (auto* pooled = pooledGo(resName, pos, rot)) {
            co_return pooled;
        }
    }
    co_return instantiateGo(resName, pos, rot);
}

engine::GameObject* NoltResManager::LoadGoSync(const std::string& resName, const engine::Vector3& pos,
                                               const engine::Quaternion& rot, bool preferCache) {
    if (resName.empty()) {
        Debuger::Err("ResManager.LoadObjSync the resource name is empty");
        return nullptr;
    }
    // The table is checked again after the request because a Sync request can still be turned into
    // an asynchronous one by UnitePriority.
    if (!loadedAssetsMap.Contains(resName)) {
        (void)innerRequst(resName, Callback(), ResPriority::Sync, true);
        // Only while the request priority is united to an asynchronous one.
        if (!loadedAssetsMap.Contains(resName)) {
            Debuger::Wrn("ResManager.LoadGoSync the load did not finish inside the call >> " + resName);
            return nullptr;
        }
    }
    if (preferCache) {
        if (auto* pooled = pooledGo(resName, pos, rot)) {
            return pooled;
        }
    }
    return instantiateGo(resName, pos, rot);
}

ResObject NoltResManager::LoadEditorAsset(const std::string&, const ResType&) {
    Debuger::Err("ResManager.LoadEditorAsset is editor only api");
    return nullptr;
}

// The pool key is the instance's current name, which instantiate set to the template's name. An
// instance renamed in between lands in a stack under the new name, where requests for the old one
// do not find it.
void NoltResManager::RecycleObj(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) {
        return;
    }
    auto& stack = cachePool[go->name()];
    // Pooled twice, one instance would be handed out twice.
    for (const auto& pooled : stack) {
        if (pooled == go) {
            return;
        }
    }
    // The limit holds for each name separately. With cacheMaxNum 10 the eleventh instance of a
    // name is destroyed and no reference is taken for it; with 0 or less nothing is pooled.
    if (static_cast<std::int32_t>(stack.size()) >= cacheMaxNum) {
        engine::Object::Destroy(go);
        return;
    }
    go->SetActive(false);
    stack.emplace_back(go);
    go->transform()->SetParent(nullptr);
    // The reference lifts a record from 0 to 1, so the collection walks pass over it while the
    // instance waits in the pool. takePooled, dropPool and ClearCache rely on one reference per
    // pooled instance.
    if (auto* record = loadedAssetsMap.Find(go->name())) {
        record->AddRef();
    }
}

// leftMax applies to each name, not to the whole pool. With leftMax 2 a stack of five loses the
// three recycled last and keeps the two oldest; a negative value counts as 0.
void NoltResManager::ClearCache(std::int32_t leftMax) {
    const auto keep = static_cast<std::size_t>(std::max(leftMax, 0));
    // By name and looked up again for each instance: a destroyed instance may run game code.
    std::vector<std::string> names;
    names.reserve(cachePool.size());
    for (const auto& [name, stack] : cachePool) {
        names.push_back(name);
    }
    for (const auto& name : names) {
        for (auto it = cachePool.find(name); it != cachePool.end() && it->second.size() > keep;
             it = cachePool.find(name)) {
            // The handle is copied and popped before Destroy, so code running inside Destroy no
            // longer finds this instance in the pool.
            const auto instance = it->second.back();
            it->second.pop_back();
            engine::Object::Destroy(instance.get());
            if (auto* record = loadedAssetsMap.Find(name)) {
                record->RemoveRef();
            }
        }
    }
}

void NoltResManager::SetMaxCacheNum(std::int32_t num) {
    // The new limit is stored before trimming, so anything recycled while ClearCache runs already
    // meets it.
    cacheMaxNum = num;
    ClearCache(num);
}

// True means that a handle is stored, not that its instance still exists: takePooled can still
// come back empty if the top one was destroyed elsewhere.
bool NoltResManager::HasCache(const std::string& resName) const {
    if (resName.empty()) {
        return false;
    }
    const auto it = cachePool.find(resName);
    return it != cachePool.end() && !it->second.empty();
}

} // namespace nolt
