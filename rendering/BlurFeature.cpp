/*
 * Create must run before AddRenderPasses, which enqueues the pass built there. A material that is
 * still usable is kept, so calling Create again replaces only the pass.
 */
#include "rendering/BlurFeature.h"

#include "engine/render/ScriptableRenderer.h"
#include "rendering/EffectMaterial.h"

namespace nolt {

void BlurFeature::Create() {
    if (!EffectMaterial::Usable(material)) {
        material = EffectMaterial::Create("Blur", "BlurFeature");
    }
    renderPass = std::make_shared<BlurPass>(passEvent, material, blurCount, blurSize);
}

void BlurFeature::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& /*renderingData*/) {
    renderer.EnqueuePass(renderPass);
}

} // namespace nolt
