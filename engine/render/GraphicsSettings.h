#pragma once
// Global graphics settings: the global render pipeline asset (empty means the built-in pipeline,
// which records nothing). The asset in use is the active quality level's if it has one, else the
// global one. Main thread only; a fresh world empties it.

#include "engine/render/RenderPipelineAsset.h"

#include <memory>

namespace engine {

class GraphicsSettings {
public:
    [[nodiscard]] static std::shared_ptr<RenderPipelineAsset> renderPipelineAsset();
    static void SetRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset);
    [[nodiscard]] static std::shared_ptr<RenderPipelineAsset> currentRenderPipeline();
};

} // namespace engine
