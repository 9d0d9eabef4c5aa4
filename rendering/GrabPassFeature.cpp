/*
 * Builds a plain-copy grab pass (null material) at Create and enqueues that same object for each
 * camera while the toggle is open; a later change of timing or texture name needs another Create.
 */
#include "rendering/GrabPassFeature.h"

#include "engine/render/ScriptableRenderer.h"
#include "rendering/FeatureToggle.h"

namespace nolt {

void GrabPassFeature::Create() {
    pass = std::make_shared<GrabPass>(timing, _grabbedTextureName, nullptr);
}

void GrabPassFeature::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& /*renderingData*/) {
    if (FeatureToggle::IsOpen(FeatureToggle::Name::Grab)) {
        renderer.EnqueuePass(pass);
    }
}

} // namespace nolt
