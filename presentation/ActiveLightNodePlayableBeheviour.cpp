#include "presentation/ActiveLightNodePlayableBeheviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace nolt {

namespace {
// The first node at path below an active level root of the scene (objects kept through scene
// loads are not part of it).
engine::GameObject* findLevelNode(const std::string& path) {
    for (auto* object : engine::Engine::Instance().Objects()) {
        const bool levelRoot = !object->transform()->parent() && !object->IsPersistent() && object->activeSelf() &&
                               object->name().starts_with("lvl_");
        if (!levelRoot) {
            continue;
        }
        if (auto* found = object->transform()->Find(path)) {
            return found->gameObject();
        }
    }
    return nullptr;
}
} // namespace

void ActiveLightNodePlayableBeheviour::OnBehaviourPlay() {
    auto* found = findLevelNode(path);
    if (!found) {
        return;
    }
    oldState = found->activeSelf();
    lightObj = found;
    found->SetActive(value);
    switched = true;
}

void ActiveLightNodePlayableBeheviour::OnBehaviourPause() {
    if (!switched) {
        return;
    }
    switched = false;
    if (resetOnEnd && lightObj) {
        lightObj->SetActive(oldState);
    }
}

} // namespace nolt
