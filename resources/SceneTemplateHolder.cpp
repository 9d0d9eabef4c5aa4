#include "resources/SceneTemplateHolder.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ResetSingleton.h"
#include "engine/render/LightmapSettings.h"
#include "foundation/Debuger.h"

#include <algorithm>
#include <utility>

namespace nolt {

namespace {
// Object lists, textures, renderers and items are scene references the prefab text cannot name;
// the game sets them after instancing.
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* h = object.AddComponent<SceneTemplateHolder>();
    const engine::ComponentFields read("SceneTemplateHolder", fields);
    read.Read("holderTag", h->holderTag);
    read.Read("autoSet", h->autoSet);
    read.Read("fog", h->fog);
    read.ReadEnum("fogMode", h->fogMode);
    read.Read("fogColor", h->fogColor);
    read.Read("fogDensity", h->fogDensity);
    read.Read("fogStartDistance", h->fogStartDistance);
    read.Read("fogEndDistance", h->fogEndDistance);
    read.ReadEnum("ambientMode", h->ambientMode);
    read.Read("ambientSkyColor", h->ambientSkyColor);
    read.Read("ambientEquatorColor", h->ambientEquatorColor);
    read.Read("ambientGroundColor", h->ambientGroundColor);
    read.Read("ambientLight", h->ambientLight);
    read.Read("ambientIntensity", h->ambientIntensity);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("SceneTemplateHolder", build), true);
} // namespace

namespace {
struct Entry {
    std::string tag;
    const SceneTemplateHolder* holder;
    engine::Handle<SceneTemplateHolder> live;
};

struct Registry {
    // In registration order: the oldest tag still registered comes first.
    std::vector<Entry> holderMap;
    engine::Handle<SceneTemplateHolder> current;
    bool temporariy = false;
    std::string realTag;
    bool hasReal = false;

    Entry* find(const std::string& tag) {
        const auto it = std::find_if(holderMap.begin(), holderMap.end(), [&](const Entry& e) { return e.tag == tag; });
        return it == holderMap.end() ? nullptr : &*it;
    }
};

Registry& registry() {
    return engine::ResetSingleton<Registry>();
}

bool matches(const std::string& tag, const SceneTemplateHolder& holder) {
    return tag.empty() || tag == holder.holderTag;
}
} // namespace

DynamicSceneItem* SceneTemplateHolder::DynamicMap::Find(const std::string& resName) {
    const auto it = byName.find(resName);
    return it == byName.end() ? nullptr : &items[it->second];
}

void SceneTemplateHolder::DynamicMap::Put(const DynamicSceneItem& item) {
    if (auto* existing = Find(item.resName)) {
        *existing = item;
        return;
    }
    byName.emplace(item.resName, items.size());
    items.push_back(item);
}

SceneTemplateHolder* SceneTemplateHolder::currentHolder() {
    return registry().current.get();
}

SceneTemplateHolder* SceneTemplateHolder::Registered(const std::string& tag) {
    const auto* entry = registry().find(tag);
    return entry ? entry->live.get() : nullptr;
}

bool SceneTemplateHolder::temporariy() {
    return registry().temporariy;
}

const std::string& SceneTemplateHolder::realTag() {
    return registry().realTag;
}

bool SceneTemplateHolder::hasReal() {
    return registry().hasReal;
}

void SceneTemplateHolder::Awake() {
    auto& reg = registry();
    if (auto* entry = reg.find(holderTag)) {
        *entry = Entry{holderTag, this, this};
    } else {
        reg.holderMap.push_back(Entry{holderTag, this, this});
    }
    if (autoSet) {
        ResetCurrentScene(holderTag);
    }
}

void SceneTemplateHolder::OnDestroy() {
    auto& reg = registry();
    // A later holder of the same tag took the entry over: it stays.
    std::erase_if(reg.holderMap, [this](const Entry& e) { return e.holder == this; });
    if (reg.current == this) {
        reg.current = nullptr;
    }
}

void SceneTemplateHolder::ResetCurrentScene(const std::string& tag) {
    auto& reg = registry();
    if (reg.temporariy) {
        reg.hasReal = true;
        reg.realTag = tag;
        return;
    }
    reg.hasReal = false;
    setTag(tag);
}

void SceneTemplateHolder::SetCurrent(engine::GameObject* holderObj) {
    auto* holder = holderObj ? holderObj->GetComponent<SceneTemplateHolder>() : nullptr;
    if (!holder) {
        return;
    }
    registry().current = holder;
    holder->resetScene();
}

void SceneTemplateHolder::ChangeTagTemporarily(bool changeOrBack, const std::string& tag) {
    auto& reg = registry();
    if (changeOrBack) {
        if (auto* current = reg.current.get(); current && !reg.hasReal) {
            reg.hasReal = true;
            reg.realTag = current->holderTag;
        }
        reg.temporariy = true;
        setTag(tag);
        return;
    }
    if (reg.hasReal) {
        const std::string back = reg.realTag;
        setTag(back);
    }
    reg.hasReal = false;
    reg.temporariy = false;
}

void SceneTemplateHolder::UpdateItems(const engine::Vector3& pos, float distance) {
    if (auto* current = registry().current.get()) {
        current->UpdateDynamicItems(pos, distance);
    }
}

void SceneTemplateHolder::setTag(const std::string& tag) {
    auto& reg = registry();
    if (auto* current = reg.current.get()) {
        if (matches(tag, *current)) {
            return;
        }
        reg.current = nullptr;
    }
    // Entries are copied out: applying a holder may create or destroy others.
    const auto entries = reg.holderMap;
    for (const auto& entry : entries) {
        auto* holder = entry.live.get();
        if (holder && matches(tag, *holder)) {
            reg.current = holder;
            holder->resetScene();
            return;
        }
    }
    if (entries.empty()) {
        return;
    }
    Debuger::Err("Misconfigured --------- Lighting Info label cannot be found in the current scene > " + tag +
                 "force to null");
    // Only registered holders that are all gone could miss the empty tag too.
    if (!tag.empty()) {
        setTag("");
    }
}

void SceneTemplateHolder::resetScene() {
    for (const auto& obj : enableObjs) {
        if (auto* go = obj.get()) {
            go->SetActive(true);
        }
    }
    for (const auto& obj : disableObjs) {
        if (auto* go = obj.get()) {
            go->SetActive(false);
        }
    }
    if (dynamicMap.empty()) {
        for (const auto& item : sceneItems) {
            dynamicMap.Put(item);
        }
    }
    resetLightMapSetting();
    resetAmbientSource();
    resetFog();
}

void SceneTemplateHolder::resetLightMapSetting() const {
    if (lightMapTexArr.empty()) {
        return;
    }
    std::vector<engine::LightmapData> maps(lightMapTexArr.size() / 3);
    for (std::size_t k = 0; k < maps.size(); ++k) {
        maps[k] = {lightMapTexArr[3 * k], lightMapTexArr[3 * k + 1], lightMapTexArr[3 * k + 2]};
    }
    engine::LightmapSettings::SetLightmaps(std::move(maps));
    LightMapInfo::Apply(lightMapRenderArr);
}

void SceneTemplateHolder::resetAmbientSource() const {
    using engine::RenderSettings;
    engine::LightmapSettings::SetLightmapsMode(engine::LightmapsMode::NonDirectional);
    RenderSettings::SetAmbientMode(ambientMode);
    RenderSettings::SetAmbientSkyColor(ambientSkyColor);
    RenderSettings::SetAmbientEquatorColor(ambientEquatorColor);
    RenderSettings::SetAmbientGroundColor(ambientGroundColor);
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetAmbientIntensity(ambientIntensity);
}

void SceneTemplateHolder::resetFog() const {
    using engine::RenderSettings;
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
}

void SceneTemplateHolder::UpdateDynamicItems(const engine::Vector3& pos, float distance) {
    if (sceneItems.empty()) {
        return;
    }
    for (auto& item : dynamicMap.items) {
        const float d = item.bounds.SqrDistance(pos);
        if (item.showing && distance < d) {
            item.showing = false;
            if (auto* go = item.obj.get()) {
                go->SetActive(false);
            }
        } else if (!item.showing && distance > d) {
            item.showing = true;
            if (auto* go = item.obj.get(); go && item.loaded) {
                go->SetActive(true);
            }
        }
    }
}

void SceneTemplateHolder::_OnItemLoaded(const std::string& res, const std::string& /*dep*/, const ResType& /*type*/) {
    if (registry().current != this) {
        return;
    }
    if (auto* item = dynamicMap.Find(res)) {
        item->loaded = true;
    }
}

} // namespace nolt
