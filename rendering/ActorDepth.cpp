/*
 * Queues the pass object that Create made, without building a new one per camera.
 */
#include "rendering/ActorDepth.h"

#include "engine/render/ScriptableRenderer.h"

namespace nolt {

void ActorDepth::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& /*renderingData*/) {
    renderer.EnqueuePass(pass);
}

} // namespace nolt
