/*
 * Resolves the weak reference to its component on each run, hands the component's current values
 * to the material through RadialBlurSetting::Apply, then has CopyAndApply draw the camera image
 * with that material.
 */
#include "rendering/RadialBlurInnerPass.h"

#include "rendering/CopyAndApply.h"
#include "rendering/EffectMaterial.h"
#include "rendering/RadialBlur.h"
#include "rendering/RadialBlurSetting.h"

namespace nolt {

namespace {
// Split strengths at or below this count as off.
constexpr float kSplitThreshold = 0.0001f;
} // namespace

RadialBlurInnerPass::RadialBlurInnerPass(std::shared_ptr<engine::Material> material, RadialBlur* owner)
    : CameraImagePass("ScreenBlackWhite"), mat(std::move(material)), component(owner) {}

void RadialBlurInnerPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) {
    const RadialBlur* c = component.get();
    if (!c || !EffectMaterial::Usable(mat)) {
        return;
    }
    // The component holds the split as a strength, so the keyword flag is derived here: 0.00005
    // leaves it off, 0.01 turns it on.
    RadialBlurSetting::Apply(*mat, c->center, c->size, c->samplerCount, c->splitChannel,
                             c->splitChannel > kSplitThreshold, c->splitChannelPower);
    CopyAndApply::Run(context, renderingData, mat, copyHandle.id, "ScreenBlackWhite");
}

} // namespace nolt
