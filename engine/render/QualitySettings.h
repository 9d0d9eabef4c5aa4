#pragma once
// Quality levels: their names, the active level, each level's own pipeline asset (empty: the
// global one is used), and the level-of-detail limits. Main thread only; a fresh world restores
// the three default levels "Low", "Medium" and "High" with the last one active.

#include "engine/render/RenderPipelineAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    [[nodiscard]] static const std::vector<std::string>& names();
    [[nodiscard]] static int GetQualityLevel();
    // A level outside the names is ignored.
    static void SetQualityLevel(int level);

    // The active level's pipeline asset.
    [[nodiscard]] static std::shared_ptr<RenderPipelineAsset> renderPipeline();
    static void SetRenderPipeline(std::shared_ptr<RenderPipelineAsset> asset);
    [[nodiscard]] static std::shared_ptr<RenderPipelineAsset> GetRenderPipelineAssetAt(int level);

    [[nodiscard]] static int maximumLODLevel();
    static void SetMaximumLODLevel(int level);
    [[nodiscard]] static float lodBias();
    static void SetLodBias(float bias);
};

} // namespace engine
