/*
 * Lists an object's direct children and writes a layer through a whole subtree. The form that
 * takes a name resolves it to an index first, then continues through the numeric form.
 */
#include "foundation/SceneObjectExtension.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "foundation/Debuger.h"

namespace nolt {

namespace {

// Depth first, parent before children; the recursion goes as deep as the hierarchy.
void applyLayer(engine::Transform& t, int layer) {
    t.gameObject()->layer = layer;
    for (engine::Transform* child : t.children()) {
        applyLayer(*child, layer);
    }
}

} // namespace

std::vector<engine::GameObject*> SceneObjectExtension::getChilds(GameObject* obj) {
    std::vector<GameObject*> found;
    if (!obj) {
        return found;
    }
    for (engine::Transform* child : obj->transform()->children()) {
        found.push_back(child->gameObject());
    }
    return found;
}

void SceneObjectExtension::setLayer(GameObject* obj, std::string_view layerName) {
    if (!obj) {
        return;
    }
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // A negative index means the name was not found; returning here keeps it from being written to
    // the subtree.
    if (layer < 0) {
        Debuger::Err("setLayer: no layer is named", layerName);
        return;
    }
    setLayer(obj, layer);
}

void SceneObjectExtension::setLayer(GameObject* obj, int layer) {
    if (obj) {
        applyLayer(*obj->transform(), layer);
    }
}

} // namespace nolt
