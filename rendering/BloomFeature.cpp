/*
 * Holds the bloom material and hands it, with the shared settings, to the pass it queues.
 */
#include "rendering/BloomFeature.h"

#include "engine/render/ScriptableRenderer.h"
#include "rendering/EffectMaterial.h"

namespace nolt {

void BloomFeature::Create() {
    // Running Create again keeps a usable material and rebuilds only the pass.
    if (!EffectMaterial::Usable(material)) {
        material = EffectMaterial::Create("CustomBloom", "BloomFeature");
    }
    scriptablePass = std::make_shared<BloomPass>("BloomBlur", settings, material);
}

void BloomFeature::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& /*renderingData*/) {
    renderer.EnqueuePass(scriptablePass);
}

void BloomFeature::Dispose(bool /*disposing*/) {
    if (material) {
        material->Destroy();
        // Cleared so that a second Dispose does nothing.
        material = nullptr;
    }
}

} // namespace nolt
