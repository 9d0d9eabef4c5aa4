/*
 * Spawns an object on a start and destroys it on a pause, both only while the game runs, so an
 * editor preview spawns nothing.
 */
#include "presentation/AddGoPlayableBeheviour.h"

#include "engine/app/Application.h"
#include "presentation/TimelineClipNodes.h"
#include "resources/NoltResManager.h"

namespace nolt {

void AddGoPlayableBeheviour::OnBehaviourPlay() {
    if (!engine::Application::isPlaying()) {
        return;
    }
    // Set before the load's result is known: a failed load still takes the reference below, so its
    // pause must still reach ReturnObj.
    loaded = true;
    auto& manager = NoltResManager::Singleton();
    obj = manager.LoadObjSync(goResName).gameObject();
    if (obj) {
        engine::Transform* parent = parentNode ? parentNode.get() : TimelineClipNodes::FindByPath(path);
        if (parent) {
            obj->transform()->SetParent(parent);
        }
    }
    // One reference per play beyond the load's own, as the game's resource counts expect.
    manager.AddRef(goResName);
}

void AddGoPlayableBeheviour::OnBehaviourPause() {
    if (!engine::Application::isPlaying() || !loaded) {
        return;
    }
    loaded = false;
    engine::Object::Destroy(obj.get());
    obj.reset();
    NoltResManager::Singleton().ReturnObj(goResName);
}

} // namespace nolt
