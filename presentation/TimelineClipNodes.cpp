/*
 * Converts scene nodes to slash-joined paths and back, so that a timeline clip can still reach its
 * target by text when it has no direct binding. ResolveNode stores the path at graph build;
 * NodeOrPath prefers the node it is given and otherwise looks that path up. No state is kept
 * between calls.
 */
#include "presentation/TimelineClipNodes.h"

#include "engine/app/Debug.h"
#include "engine/core/GameObject.h"

namespace nolt {

std::string TimelineClipNodes::PathOf(const engine::Transform& node) {
    std::string path = node.gameObject()->name();
    // Climbs toward the root, so each ancestor goes in front: for Hand below Arm below Hero, path
    // grows from Hand to Arm/Hand to Hero/Arm/Hand.
    for (const engine::Transform* up = node.parent(); up; up = up->parent()) {
        path = up->gameObject()->name() + "/" + path;
    }
    return path;
}

engine::Transform* TimelineClipNodes::FindByPath(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    auto* found = engine::GameObject::Find(path);
    return found ? found->transform() : nullptr;
}

engine::Transform* TimelineClipNodes::NodeOrPath(engine::Transform* node, const std::string& path) {
    if (node) {
        return node;
    }
    auto* found = FindByPath(path);
    if (!found) {
        engine::Debug::LogError("找不到父节点对象>" + path);
    }
    return found;
}

engine::NamedAnimation* TimelineClipNodes::FindAnimation(engine::Transform* node) {
    if (!node || !node->gameObject()->activeInHierarchy()) {
        return nullptr;
    }
    for (auto* ani : node->gameObject()->GetComponents<engine::NamedAnimation>()) {
        if (ani->enabled()) {
            return ani;
        }
    }
    // Each child repeats the active check, so an inactive child rules out its whole branch.
    for (auto* child : node->children()) {
        if (auto* found = FindAnimation(child)) {
            return found;
        }
    }
    return nullptr;
}

engine::Transform* TimelineClipNodes::ResolveNode(const engine::ExposedReference<engine::Transform>& reference,
                                                  const engine::PlayableGraph& graph, std::string& path) {
    auto* node = reference.Resolve(graph.GetResolver());
    // An unbound reference leaves path untouched, which keeps the asset's stored text usable for
    // NodeOrPath.
    if (node) {
        path = PathOf(*node);
    }
    return node;
}

} // namespace nolt
