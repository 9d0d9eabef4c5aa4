/*
 * Connects the toggle's blur parameters to a render pass through one shared setting object. Create
 * hands that object to the pass, and AddRenderPasses rewrites its fields for each camera before
 * enqueuing the pass.
 */
#include "rendering/RadialBlurFeature.h"

#include "engine/render/ScriptableRenderer.h"
#include "rendering/EffectMaterial.h"
#include "rendering/FeatureToggle.h"

namespace nolt {

void RadialBlurFeature::Create() {
    // A repeated Create keeps the existing material and replaces only the pass.
    if (!mat) {
        mat = EffectMaterial::Create("Game/PostPrecessing/RadialBlur", "RadialBlurFeature");
    }
    pass = std::make_shared<InnerPass>(mat, setting);
}

void RadialBlurFeature::AddRenderPasses(engine::ScriptableRenderer& renderer,
                                        engine::RenderingData& /*renderingData*/) {
    const FeatureToggle* obj = FeatureToggle::GetObj(FeatureToggle::Name::径向模糊);
    if (!obj) {
        return;
    }
    // The fields are written in place, since replacing the setting object would leave the pass
    // with the old one.
    setting->center = obj->radialBlurCenter;
    setting->size = obj->radialBlurSize;
    setting->samplerCount = obj->radialBlurSamplerCount;
    setting->splitChannel = obj->radialBlurSplitChannel;
    setting->splitChannelPower = obj->radialBlurSplitChannelPower;
    renderer.EnqueuePass(pass);
}

void RadialBlurFeature::Dispose(bool /*disposing*/) {
    if (mat) {
        mat->Destroy();
        // Emptying the pointer lets a later Create make a new material.
        mat.reset();
    }
}

} // namespace nolt
