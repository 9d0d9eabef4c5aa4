/*
 * Renders into a temporary texture for the span of one camera: setup allocates, publishes and
 * binds it, Execute fills it and cleanup gives it back. The steps share the texture only through
 * depthTexturePropertyId.
 */
#include "rendering/ActorDepthPass.h"

#include "engine/render/RenderingUtils.h"
#include "engine/render/Shader.h"

namespace nolt {

// depthTextureName is declared before the id, so its default value is already set when the id is
// derived from it.
ActorDepthPass::ActorDepthPass()
    : ScriptableRenderPass("ActorDepth"), depthTexturePropertyId(engine::Shader::PropertyToID(depthTextureName)) {
    renderPassEvent = engine::RenderPassEvent::BeforeRenderingOpaques;
}

void ActorDepthPass::OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) {
    // Works on a copy, so the changes below do not reach the camera's own descriptor.
    auto desc = renderingData.cameraData.cameraTargetDescriptor;
    desc.msaaSamples = 1;
    desc.SetColorFormat(engine::RenderTextureFormat::ARGB32);
    desc.depthBufferBits = 24;
    desc.useMipMap = false;
    cmd.GetTemporaryRT(depthTexturePropertyId, desc, engine::FilterMode::Point);
    cmd.SetGlobalTexture(depthTexturePropertyId, depthTexturePropertyId);
    ConfigureTarget(depthTexturePropertyId);
    // Colour and depth are both cleared; pixels that no tagged shader pass covers keep this
    // colour.
    ConfigureClear(engine::ClearFlag::All, {1, 1, 0, 1});
}

void ActorDepthPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) {
    const auto drawing = engine::RenderingUtils::CreateDrawingSettings(shaderTagIdList, renderingData,
                                                                       renderingData.cameraData.defaultOpaqueSortFlags);
    context.DrawRenderers(renderingData.cullResults, drawing, filteringSettings);
}

void ActorDepthPass::OnCameraCleanup(engine::CommandBuffer& cmd) {
    cmd.ReleaseTemporaryRT(depthTexturePropertyId);
}

} // namespace nolt
