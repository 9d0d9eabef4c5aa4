#pragma once
// What a camera sees this frame: the enabled renderers on active objects in its culling mask, in
// registration order.

#include <vector>

namespace engine {

class Renderer;

struct CullingResults {
    std::vector<Renderer*> visibleRenderers;
};

} // namespace engine
