/*
 * Remembers the camera colour target at set-up, then has BlurChain record the whole blur into a
 * pooled buffer. Set-up must come first for each camera, since Execute uses the stored target as
 * both source and destination.
 */
#include "rendering/BlurPass.h"

#include "engine/render/CommandBufferPool.h"
#include "engine/render/ProfilingScope.h"
#include "engine/render/ScriptableRenderer.h"
#include "rendering/BlurChain.h"
#include "rendering/EffectMaterial.h"

namespace nolt {

BlurPass::BlurPass(engine::RenderPassEvent event, std::shared_ptr<engine::Material> material, int count, float size)
    : ScriptableRenderPass("BlurPass"), blurMaterial(std::move(material)), blurCount(count), blurSize(size) {
    renderPassEvent = event;
}

void BlurPass::OnCameraSetup(engine::CommandBuffer& /*cmd*/, engine::RenderingData& renderingData) {
    source = renderingData.cameraData.renderer->cameraColorTarget();
}

void BlurPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& /*renderingData*/) {
    if (!EffectMaterial::Usable(blurMaterial)) {
        return;
    }
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get();
    {
        // The inner block ends the scope before the buffer is executed and released, so the scope
        // never outlives the buffer it was given.
        const engine::ProfilingScope scope(cmd, "BlurPass");
        const BlurChain chain{16, engine::RenderTextureFormat::ARGB32, blurCount, blurSize, 1};
        chain.Record(*cmd, blurMaterial, source, source);
    }
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

} // namespace nolt
