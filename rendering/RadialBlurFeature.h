#pragma once
// The radial blur renderer feature of the pipeline assets: while a feature toggle holds the
// radial blur slot open, it copies that toggle's parameters into its setting and adds its pass to
// the camera; otherwise it adds nothing. Its material is the assigned one, else one made from
// "Game/PostPrecessing/RadialBlur" at Create (without that shader: one error, no blur); Dispose
// destroys it. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "rendering/RadialBlurFeatureInnerPass.h"
#include "rendering/RadialBlurSetting.h"

#include <memory>
#include <string>

namespace nolt {

class RadialBlurFeature final : public engine::ScriptableRendererFeature {
public:
    using Setting = RadialBlurSetting;
    using InnerPass = RadialBlurFeatureInnerPass;

    explicit RadialBlurFeature(std::string name = "RadialBlurFeature") : ScriptableRendererFeature(std::move(name)) {}

    std::shared_ptr<InnerPass> pass;
    std::shared_ptr<engine::Material> mat;
    std::shared_ptr<Setting> setting = std::make_shared<Setting>();

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;
    void Dispose(bool disposing) override;
};

} // namespace nolt
