/*
 * The destination name given at construction decides whether this pass manages a texture:
 * allocateRT guards both taking and releasing it, so the two stay paired. Neither depends on the
 * material, so a pass that drew nothing still releases what it took.
 */
#include "rendering/ExternCopyDepthPass.h"

#include "engine/render/CommandBufferPool.h"
#include "rendering/EffectMaterial.h"
#include "rendering/FullscreenDraw.h"

namespace nolt {

ExternCopyDepthPass::ExternCopyDepthPass(engine::RenderPassEvent event, std::shared_ptr<engine::Material> mat,
                                         std::string_view depthTextureName)
    : ScriptableRenderPass("ExternCopyDepth"), material(std::move(mat)), destination(depthTextureName),
      allocateRT(depthTextureName != "_CameraDepthTexture") {
    renderPassEvent = event;
}

void ExternCopyDepthPass::OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) {
    if (!allocateRT) {
        return;
    }
    // The description is a copy, so these changes do not reach the camera's own target.
    auto desc = renderingData.cameraData.cameraTargetDescriptor;
    desc.SetColorFormat(engine::RenderTextureFormat::Depth);
    desc.depthBufferBits = 32;
    desc.msaaSamples = 1;
    cmd.GetTemporaryRT(destination.id, desc, engine::FilterMode::Point);
}

void ExternCopyDepthPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) {
    if (!EffectMaterial::Usable(material)) {
        return;
    }
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("ExternCopyDepth");
    cmd->SetRenderTarget(destination.Identifier());
    // A keyword left on by earlier commands would still apply to this draw, so all three are
    // switched off explicitly.
    cmd->DisableShaderKeyword("_DEPTH_MSAA_2");
    cmd->DisableShaderKeyword("_DEPTH_MSAA_4");
    cmd->DisableShaderKeyword("_DEPTH_MSAA_8");
    FullscreenDraw::Record(*cmd, renderingData.cameraData, material, false);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void ExternCopyDepthPass::OnCameraCleanup(engine::CommandBuffer& cmd) {
    if (allocateRT) {
        cmd.ReleaseTemporaryRT(destination.id);
    }
}

} // namespace nolt
