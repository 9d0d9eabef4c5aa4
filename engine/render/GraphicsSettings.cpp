#include "engine/render/GraphicsSettings.h"

#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"

namespace engine {

namespace {
std::shared_ptr<RenderPipelineAsset>& active() {
    static std::shared_ptr<RenderPipelineAsset> asset;
    static const bool registered = (World::OnReset(&asset, [] { asset.reset(); }), true);
    (void)registered;
    return asset;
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
    return level ? level : active();
}

} // namespace engine
