/*
 * Stores the global pipeline asset and picks between it and the quality level's asset on each
 * query, so a change to either shows at the next call without any notification.
 */
#include "engine/render/GraphicsSettings.h"

#include "engine/core/ResetSingleton.h"
#include "engine/render/QualitySettings.h"

namespace engine {

namespace {
struct State {
    std::shared_ptr<RenderPipelineAsset> active;
};

std::shared_ptr<RenderPipelineAsset>& active() {
    return ResetState<State>().active;
}
} // namespace

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::renderPipelineAsset() {
    return active();
}

void GraphicsSettings::SetRenderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset) {
    active() = std::move(asset);
}

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::currentRenderPipeline() {
    auto level = QualitySettings::renderPipeline();
    // The result is null when neither the level nor the global setting has an asset.
    return level ? level : active();
}

} // namespace engine
