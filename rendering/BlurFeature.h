#pragma once
// The blur renderer feature of the pipeline assets: adds its BlurPass to every camera the renderer
// draws, every frame, with the event, count and size it had at Create. Its material is the one
// assigned in the asset, else one made from the "Blur" shader at Create; without that shader there
// is one error and no blur. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/RenderPassEvent.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "rendering/BlurPass.h"

#include <memory>
#include <string>

namespace nolt {

class BlurFeature final : public engine::ScriptableRendererFeature {
public:
    explicit BlurFeature(std::string name = "BlurFeature") : ScriptableRendererFeature(std::move(name)) {}

    engine::RenderPassEvent passEvent = engine::RenderPassEvent::AfterRenderingTransparents;
    std::shared_ptr<engine::Material> material;
    int blurCount = 3;
    float blurSize = 3;
    std::shared_ptr<BlurPass> renderPass;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;
};

} // namespace nolt
