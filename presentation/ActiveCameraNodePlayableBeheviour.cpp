/*
 * Starting picks a camera, searches down from the root of its hierarchy and notes the node's own
 * flag before overwriting it; pausing writes that flag back. The two halves meet in switched,
 * which a start sets last and a pause clears before it restores.
 */
#include "presentation/ActiveCameraNodePlayableBeheviour.h"

#include "engine/app/Debug.h"
#include "engine/render/Camera.h"

namespace nolt {

engine::Transform* ActiveCameraNodePlayableBeheviour::findChild(engine::Transform* node, std::string_view childName) {
    if (!node) {
        return nullptr;
    }
    for (auto* child : node->children()) {
        if (child->gameObject()->name() == childName) {
            return child;
        }
        // The whole subtree comes before the next sibling, so a deep match under the first child
        // beats a direct second child.
        if (auto* found = findChild(child, childName)) {
            return found;
        }
    }
    return nullptr;
}

void ActiveCameraNodePlayableBeheviour::OnBehaviourPlay() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        camera = engine::Camera::current();
    }
    if (!camera) {
        engine::Debug::LogError("没有找到相机");
        return;
    }
    if (auto* found = findChild(camera->transform()->root(), nodeName)) {
        cameraGo = found->gameObject();
    }
    if (!cameraGo) {
        return;
    }
    // Read before SetActive, since afterwards it would equal value and the pause would restore
    // nothing.
    oldState = cameraGo->activeSelf();
    cameraGo->SetActive(value);
    switched = true;
}

void ActiveCameraNodePlayableBeheviour::OnBehaviourPause() {
    if (!switched) {
        return;
    }
    switched = false;
    if (cameraGo) {
        cameraGo->SetActive(oldState);
    }
}

} // namespace nolt
