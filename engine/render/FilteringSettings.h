#pragma once
// Which renderers DrawRenderers considers: a render queue range, a layer mask and a rendering layer
// mask. The default takes everything.

#include <cstdint>

namespace engine {

struct RenderQueueRange {
    int lowerBound = 0;
    int upperBound = 5000;

    [[nodiscard]] static RenderQueueRange all() { return {0, 5000}; }
    [[nodiscard]] static RenderQueueRange opaque() { return {0, 2500}; }
    [[nodiscard]] static RenderQueueRange transparent() { return {2501, 5000}; }
    [[nodiscard]] bool Contains(int queue) const { return queue >= lowerBound && queue <= upperBound; }
};

struct FilteringSettings {
    RenderQueueRange renderQueueRange = RenderQueueRange::all();
    int layerMask = -1;
    std::uint32_t renderingLayerMask = 0xFFFFFFFFu;
};

} // namespace engine
