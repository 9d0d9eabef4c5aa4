#pragma once
// The lighting of one scene template: light maps, ambient light, fog, objects to switch on and
// off, and dynamic items shown only near a point. Holders register by tag in a process-wide
// registry (oldest tag first); selecting a tag applies that holder to the engine's global
// lighting and render settings, once per selection. Main thread only; a fresh world empties the
// registry.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "resources/DynamicSceneItem.h"
#include "resources/LightMapInfo.h"
#include "resources/ResObject.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace nolt {

class SceneTemplateHolder : public engine::Behaviour {
public:
    // The items by resource name: the live items the distance passes change.
    struct DynamicMap {
        std::vector<DynamicSceneItem> items;
        std::unordered_map<std::string, std::size_t> byName;

        [[nodiscard]] bool empty() const { return items.empty(); }
        // Null when no item has that name.
        [[nodiscard]] DynamicSceneItem* Find(const std::string& resName);
        // A later item of the same name replaces an earlier one.
        void Put(const DynamicSceneItem& item);
    };

    std::string holderTag;
    bool autoSet = false;
    std::vector<engine::Handle<engine::GameObject>> enableObjs;
    std::vector<engine::Handle<engine::GameObject>> disableObjs;
    std::vector<DynamicSceneItem> sceneItems;
    DynamicMap dynamicMap;
    // Triples: colour, direction, shadow mask.
    std::vector<std::shared_ptr<engine::Texture2D>> lightMapTexArr;
    std::vector<LightMapInfo> lightMapRenderArr;

    bool fog = false;
    engine::FogMode fogMode = engine::FogMode::ExponentialSquared;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;

    engine::AmbientMode ambientMode = engine::AmbientMode::Skybox;
    engine::Color ambientSkyColor;
    engine::Color ambientEquatorColor;
    engine::Color ambientGroundColor;
    engine::Color ambientLight;
    float ambientIntensity = 1;

    [[nodiscard]] static SceneTemplateHolder* currentHolder();
    // The holder registered under the tag, or null.
    [[nodiscard]] static SceneTemplateHolder* Registered(const std::string& tag);
    [[nodiscard]] static bool temporariy();
    [[nodiscard]] static const std::string& realTag();
    [[nodiscard]] static bool hasReal();

    // Selects by tag (empty: the current holder, else the first registered), or only remembers
    // the tag while a temporary tag is in force.
    static void ResetCurrentScene(const std::string& tag = {});
    // Applies the holder on that object again, whatever is current; nothing without one.
    static void SetCurrent(engine::GameObject* holderObj);
    // true: switches to tag for a while, remembering the current tag; false: switches back.
    static void ChangeTagTemporarily(bool changeOrBack, const std::string& tag = {});
    static void UpdateItems(const engine::Vector3& pos, float distance);

    // distance is compared with squared distances: a radius r is passed as r * r.
    void UpdateDynamicItems(const engine::Vector3& pos, float distance);
    // Marks the item of that resource loaded; it shows on the next pass that brings it in range.
    void _OnItemLoaded(const std::string& res, const std::string& dep, const ResType& type);

    void Awake() override;
    void OnDestroy() override;

private:
    static void setTag(const std::string& tag);
    void resetScene();
    void resetLightMapSetting() const;
    void resetAmbientSource() const;
    void resetFog() const;
};

} // namespace nolt
