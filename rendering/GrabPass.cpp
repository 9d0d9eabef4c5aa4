/*
 * Copies the camera colour into a named temporary texture in three steps that share one handle:
 * set-up allocates the texture and binds it globally, Execute fills it, clean-up releases it.
 * Set-up and clean-up record into the buffer handed to them, while Execute takes one from the pool
 * and returns it once it has been submitted.
 */
#include "rendering/GrabPass.h"

#include "engine/render/CommandBufferPool.h"
#include "engine/render/InternedNames.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"
#include "rendering/EffectMaterial.h"

namespace nolt {

// Members are initialised in declaration order, so grabbedTextureName must stay declared before
// cbName, which is built from it: "_GrabbedTexture" gives "GrabPass__GrabbedTexture".
GrabPass::GrabPass(engine::RenderPassEvent timing, std::string_view textureName,
                   std::shared_ptr<engine::Material> material)
    : ScriptableRenderPass("GrabPass"), grabbedTextureName(textureName), grabbedTextureHandle(textureName),
      grabbedTexturePropertyId(engine::Shader::PropertyToID(textureName)), mat(std::move(material)),
      cbName("GrabPass_" + grabbedTextureName) {
    renderPassEvent = timing;
}

void GrabPass::OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) {
    cmd.GetTemporaryRT(grabbedTextureHandle.id, renderingData.cameraData.cameraTargetDescriptor);
    cmd.SetGlobalTexture(grabbedTexturePropertyId, grabbedTextureHandle.Identifier());
}

void GrabPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) {
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get(engine::InternedNames::Intern(cbName));
    cmd->Clear();
    const auto colour = renderingData.cameraData.renderer->cameraColorTarget();
    if (EffectMaterial::Usable(mat)) {
        cmd->Blit(colour, grabbedTextureHandle.Identifier(), mat);
    } else {
        cmd->Blit(colour, grabbedTextureHandle.Identifier());
    }
    // The copy's destination was the grabbed texture; without this line later draws could land
    // there instead of in the camera colour.
    cmd->SetRenderTarget(colour);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void GrabPass::OnCameraCleanup(engine::CommandBuffer& cmd) {
    cmd.ReleaseTemporaryRT(grabbedTextureHandle.id);
}

} // namespace nolt
