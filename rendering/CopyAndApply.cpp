/*
 * Records copy, draw back and release into one buffer, so the temporary texture lives only within
 * these commands and copyId can be used again by the next call.
 */
#include "rendering/CopyAndApply.h"

#include "engine/render/CommandBufferPool.h"
#include "engine/render/ProfilingScope.h"
#include "engine/render/ScriptableRenderer.h"
#include "rendering/EffectMaterial.h"

namespace nolt {

void CopyAndApply::Run(engine::ScriptableRenderContext& context, const engine::RenderingData& renderingData,
                       const std::shared_ptr<engine::Material>& material, int copyId, std::string_view sampleName) {
    if (!EffectMaterial::Usable(material)) {
        return;
    }
    const auto& camera = renderingData.cameraData;
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("ScreenBlackWhitePass");
    cmd->Clear();
    {
        const engine::ProfilingScope scope(cmd, sampleName);
        auto desc = camera.cameraTargetDescriptor;
        desc.depthBufferBits = 0;
        const auto target = camera.renderer->cameraColorTarget();
        cmd->GetTemporaryRT(copyId, desc);
        // The material pass writes to the camera colour, so it needs a separate copy to read from
        // instead of sampling its own target.
        cmd->Blit(target, copyId);
        cmd->Blit(copyId, target, material, -1);
        cmd->ReleaseTemporaryRT(copyId);
    }
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

} // namespace nolt
