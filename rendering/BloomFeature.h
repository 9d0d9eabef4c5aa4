#pragma once
// The bloom renderer feature of the pipeline assets: adds its BloomPass to every camera the
// renderer draws, every frame. Its material is the one assigned in the asset, else one made from
// the "CustomBloom" shader at Create; without that shader there is one error and no bloom. Dispose
// destroys the material, an assigned one too. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "rendering/BloomBlurSettings.h"
#include "rendering/BloomPass.h"

#include <memory>
#include <string>

namespace nolt {

class BloomFeature final : public engine::ScriptableRendererFeature {
public:
    using BloomBlurSettings = nolt::BloomBlurSettings;
    using BloomPass = nolt::BloomPass;

    explicit BloomFeature(std::string name = "BloomFeature") : ScriptableRendererFeature(std::move(name)) {}

    std::shared_ptr<BloomBlurSettings> settings = std::make_shared<BloomBlurSettings>();
    std::shared_ptr<BloomPass> scriptablePass;
    std::shared_ptr<engine::Material> material;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;
    void Dispose(bool disposing) override;
};

} // namespace nolt
