/*
 * Records one full-screen draw into a pooled command buffer and submits it in the same call. The
 * material is shared with whoever built the pass, so property changes made there show in the next
 * draw.
 */
#include "rendering/BattleHighlightMaskInnerPass.h"

#include "engine/render/CommandBufferPool.h"
#include "engine/render/ProfilingScope.h"
#include "rendering/EffectMaterial.h"
#include "rendering/FullscreenDraw.h"

namespace nolt {

BattleHighlightMaskInnerPass::BattleHighlightMaskInnerPass(std::shared_ptr<engine::Material> material)
    : CameraImagePass("BattleHighlightMask"), mat(std::move(material)) {}

void BattleHighlightMaskInnerPass::Execute(engine::ScriptableRenderContext& context,
                                           engine::RenderingData& renderingData) {
    // Tested before a buffer is taken, so the early return has nothing to release.
    if (!EffectMaterial::Usable(mat)) {
        return;
    }
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("BattleHighlightMask");
    {
        // The inner block ends the scope, and with it the profiling sample, before the buffer is
        // executed.
        const engine::ProfilingScope scope(cmd, "BattleHighlightMask");
        FullscreenDraw::Record(*cmd, renderingData.cameraData, mat, true);
    }
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

} // namespace nolt
