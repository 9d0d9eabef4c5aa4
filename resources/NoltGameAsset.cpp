/*
 * Keeps the asset fetches and the lifetime of one bundle in step through a reference count.
 * GetAsset fetches at once, while LoadAsset collects callbacks in callMap, takes a reference and
 * asks the asset loader, whose answer arrives in OnAssetLoaded. Both paths share loadedObjMap,
 * which decides whether a later LoadAsset calls back at once and whether the template handler
 * runs. Unload needs a count of 0 or less, and returns the dependencies before it frees the
 * bundle.
 */
#include "resources/NoltGameAsset.h"

#include "engine/assets/Sprite.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "foundation/Debuger.h"
#include "foundation/GuardedCall.h"
#include "resources/NoltAssetLoader.h"
#include "resources/NoltAssetTable.h"
#include "resources/NoltResManager.h"

namespace nolt {

namespace {
struct State {
    NoltGameAsset::TemplateHandler templateLoadedHandler;
};
} // namespace

NoltGameAsset::TemplateHandler& NoltGameAsset::TemplateLoadedHandler() {
    return engine::ResetState<State>().templateLoadedHandler;
}

void NoltGameAsset::Init(std::string res, std::shared_ptr<engine::AssetBundle> ab, std::vector<std::string> deps) {
    name = std::move(res);
    bundle = std::move(ab);
    this->deps = std::move(deps);
}

// Tells the table only when the count crosses between 0 and 1: a step from 0 to 1 or from 1 to 0
// is reported, one from 1 to 2 is not.
void NoltGameAsset::setReferences(std::int32_t value) {
    const bool wasReferenced = references > 0;
    references = value;
    if (table && wasReferenced != (references > 0)) {
        table->setReferenced(tablePosition, references > 0);
    }
}

void NoltGameAsset::AddRef() {
    setReferences(references + 1);
    lastReference = engine::Time::time();
}

void NoltGameAsset::RemoveRef() {
    setReferences(references - 1);
}

std::shared_ptr<engine::Asset> NoltGameAsset::GetAsset(const std::string& depName, const ResType& type) {
    if (!bundle) {
        return nullptr;
    }
    auto [entry, added] = loadedObjMap.try_emplace(depName, true);
    // An entry left false by an asynchronous load still counts as a first fetch, so warming an
    // asset does not use up its template handler call.
    const bool fetchedBefore = !added && entry->second;
    entry->second = true;

    std::shared_ptr<engine::Asset> asset;
    if (!type) {
        asset = bundle->LoadAsset(depName);
    } else if (*type == engine::AssetType::Of<engine::Sprite>()) {
        // Sprites share their name with their texture; the latest sprite of the name wins.
        const auto all = bundle->LoadAllAssets();
        for (auto it = all.rbegin(); it != all.rend() && !asset; ++it) {
            if ((*it)->name() == depName && type->IsExactly(**it)) {
                asset = *it;
            }
        }
    } else {
        asset = bundle->LoadAsset(depName, *type);
    }

    if (!asset) {
        Debuger::Err(name + " there is no resource in：" + depName +
                     (type ? " >> 类型：" + std::string(type->name()) : std::string()));
        return nullptr;
    }
    if (!fetchedBefore && TemplateLoadedHandler()) {
        if (auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset)) {
            TemplateLoadedHandler()(prefab);
        }
    }
    return asset;
}

void NoltGameAsset::LoadAsset(const std::string& depName, const ResType& type, const AssetCallback& callBack,
                              ResPriority priority) {
    if (!bundle || loadedObjMap.contains(depName)) {
        if (callBack) {
            GuardedCall([&] { callBack(name, depName, type); });
        }
        return;
    }
    callMap[depName].Add(callBack);
    // Each request holds its own reference until OnAssetLoaded, so Unload refuses while a load
    // runs. Two requests for one name take two references. The first answer serves both callbacks,
    // and the second finds no callMap entry but still gives its reference back.
    AddRef();
    NoltAssetLoader::Singleton().LoadAssetAsync(
        bundle, depName, type,
        NoltAssetLoader::Callback([self = shared_from_this()](const std::string& loaded, const ResType& loadedType) {
            self->OnAssetLoaded(loaded, loadedType);
        }),
        priority);
}

void NoltGameAsset::OnAssetLoaded(const std::string& depName, const ResType& type) {
    RemoveRef();
    loadedObjMap[depName] = false;
    const auto it = callMap.find(depName);
    if (it == callMap.end()) {
        return;
    }
    // The callbacks are moved out and the entry erased before they run, so a callback may call
    // LoadAsset or Unload without changing the list being walked.
    const AssetCallbacks waiting = std::move(it->second);
    callMap.erase(it);
    GuardedCall([&] { waiting.Invoke(name, depName, type); });
}

bool NoltGameAsset::Unload(bool unloadDep) {
    // A record reached again through its own dependencies (a cycle) is already on its way out.
    if (references > 0 || unloading) {
        return false;
    }
    unloading = true;
    auto& manager = NoltResManager::Singleton();
    for (const auto& dependency : deps) {
        manager.ReturnObj(dependency);
        if (unloadDep) {
            manager.GCObj(dependency);
        }
    }
    if (bundle) {
        bundle->Unload(true);
    }
    name.clear();
    deps.clear();
    bundle.reset();
    // RemoveRef does not stop at 0, so the count may be negative here and is brought back to 0.
    setReferences(0);
    lastReference = 0;
    callMap.clear();
    loadedObjMap.clear();
    unloading = false;
    return true;
}

} // namespace nolt
