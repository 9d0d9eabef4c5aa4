#pragma once
// The radial blur feature's pass: after post-processing it draws the camera colour through the
// radial blur material with the feature's setting as it is this frame. Without a usable material
// it draws nothing. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/RenderTargetHandle.h"
#include "engine/render/ScriptableRenderPass.h"
#include "rendering/RadialBlurSetting.h"

#include <memory>

namespace nolt {

class RadialBlurFeatureInnerPass final : public engine::ScriptableRenderPass {
public:
    RadialBlurFeatureInnerPass(std::shared_ptr<engine::Material> material, std::shared_ptr<RadialBlurSetting> setting);

    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

    [[nodiscard]] const std::shared_ptr<RadialBlurSetting>& setting() const { return blurSetting; }

private:
    std::shared_ptr<engine::Material> mat;
    std::shared_ptr<RadialBlurSetting> blurSetting;
    engine::RenderTargetHandle copyHandle{"_RadialBlurFeatureSrcCopy"};
};

} // namespace nolt
