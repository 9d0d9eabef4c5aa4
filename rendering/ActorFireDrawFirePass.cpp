/*
 * Draws the tagged shader passes from the camera's culling results once the opaque stage is over.
 * It configures no target of its own, so the draws land in whatever the renderer has bound for the
 * pass.
 */
#include "rendering/ActorFireDrawFirePass.h"

#include "engine/render/CommandBufferPool.h"
#include "engine/render/RenderingUtils.h"

namespace nolt {

ActorFireDrawFirePass::ActorFireDrawFirePass() : ScriptableRenderPass("ActorFireFinal") {
    renderPassEvent = engine::RenderPassEvent::AfterRenderingOpaques;
}

void ActorFireDrawFirePass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) {
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("ActorFireFinal");
    cmd->Clear();
    const auto drawing = engine::RenderingUtils::CreateDrawingSettings(shaderTagIdList, renderingData,
                                                                       renderingData.cameraData.defaultOpaqueSortFlags);
    context.DrawRenderers(renderingData.cullResults, drawing, filteringSettings);
    context.ExecuteCommandBuffer(*cmd);
    // Goes back to the pool last; cmd must not be used after this line, since the pool may hand it
    // to another user.
    engine::CommandBufferPool::Release(cmd);
}

} // namespace nolt
