#pragma once
// Global graphics settings: the active render pipeline asset (empty means the built-in pipeline).
// Main thread only; a fresh world empties it.

#include "engine/render/RenderPipelineAsset.h"

#include <memory>

namespace engine {

class GraphicsSettings {
public:
    [[nodiscard]] static std::shared_ptr<RenderPipelineAsset> renderPipelineAsset();
    static void SetRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset);
};

} // namespace engine
