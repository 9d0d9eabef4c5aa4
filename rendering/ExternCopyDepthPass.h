#pragma once
// Copies the camera depth into a named texture with the pipeline's depth-copy material: a
// full-screen draw into the destination with the multisampled depth variants switched off. A
// destination other than the pipeline's own "_CameraDepthTexture" is a temporary texture (camera
// size, depth format, 32-bit depth, one sample, point filtering) released when the camera ends.
// Without a usable material it draws nothing. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/RenderTargetHandle.h"
#include "engine/render/ScriptableRenderPass.h"

#include <memory>
#include <string_view>

namespace nolt {

class ExternCopyDepthPass final : public engine::ScriptableRenderPass {
public:
    ExternCopyDepthPass(engine::RenderPassEvent event, std::shared_ptr<engine::Material> material,
                        std::string_view depthTextureName);

    std::shared_ptr<engine::Material> material;
    engine::RenderTargetHandle destination;
    bool allocateRT;

    void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) override;
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
    void OnCameraCleanup(engine::CommandBuffer& cmd) override;
};

} // namespace nolt
