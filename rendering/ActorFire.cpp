/*
 * Queues the same pass object on each call; Create has to run first to make it.
 */
#include "rendering/ActorFire.h"

#include "engine/render/ScriptableRenderer.h"

namespace nolt {

void ActorFire::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& /*renderingData*/) {
    renderer.EnqueuePass(pass2);
}

} // namespace nolt
