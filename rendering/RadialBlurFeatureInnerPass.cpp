/*
 * Applies the shared blur setting to the material and runs the copy-and-apply draw with it, after
 * post-processing.
 */
#include "rendering/RadialBlurFeatureInnerPass.h"

#include "rendering/CopyAndApply.h"
#include "rendering/EffectMaterial.h"

namespace nolt {

RadialBlurFeatureInnerPass::RadialBlurFeatureInnerPass(std::shared_ptr<engine::Material> material,
                                                       std::shared_ptr<RadialBlurSetting> setting)
    : ScriptableRenderPass("ScreenBlackWhite"), mat(std::move(material)), blurSetting(std::move(setting)) {
    renderPassEvent = engine::RenderPassEvent::AfterRenderingPostProcessing;
}

void RadialBlurFeatureInnerPass::Execute(engine::ScriptableRenderContext& context,
                                         engine::RenderingData& renderingData) {
    // Without a usable material nothing is recorded, and the dereference of mat below depends on
    // this check.
    if (!EffectMaterial::Usable(mat)) {
        return;
    }
    const RadialBlurSetting& s = *blurSetting;
    // The setting is read when the pass executes, so it uses the values last written to it. A
    // non-zero splitChannel becomes a switch of 1.0 and zero becomes 0.0, while its own value
    // follows as a separate argument.
    RadialBlurSetting::Apply(*mat, s.center, s.size, s.samplerCount, s.splitChannel ? 1.0f : 0.0f, s.splitChannel,
                             s.splitChannelPower);
    CopyAndApply::Run(context, renderingData, mat, copyHandle.id, "ScreenBlackWhite");
}

} // namespace nolt
