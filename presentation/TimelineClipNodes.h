#pragma once
// How the skill clips find their scene objects: the hierarchy path of a node (names from its
// root down, joined by "/"), the engine's global find by such a path, the bound node or the one
// at the path (logging "找不到父节点对象>" + path when neither is there), the first enabled
// animation component on a node or below it, and the exposed node an asset resolves at graph
// build, which rewrites the asset's path. Main thread only.

#include "engine/anim/NamedAnimation.h"
#include "engine/core/Transform.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableGraph.h"

#include <string>

namespace nolt {

class TimelineClipNodes {
public:
    [[nodiscard]] static std::string PathOf(const engine::Transform& node);
    // Null for an empty path or when no active object is there.
    [[nodiscard]] static engine::Transform* FindByPath(const std::string& path);
    [[nodiscard]] static engine::Transform* NodeOrPath(engine::Transform* node, const std::string& path);
    // Depth first, the node itself first; only active objects and enabled components.
    [[nodiscard]] static engine::NamedAnimation* FindAnimation(engine::Transform* node);
    // The bound node, or null; when bound, path becomes the node's path.
    static engine::Transform* ResolveNode(const engine::ExposedReference<engine::Transform>& reference,
                                          const engine::PlayableGraph& graph, std::string& path);
};

} // namespace nolt
