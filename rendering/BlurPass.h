#pragma once
// Blurs the camera colour of every camera in place with the "Blur" material: down-copy into
// "_BlurredRT", blurCount rounds through "_TemporaryRT", final copy back (sizes from the screen,
// 32-bit ARGB, no side below 16). Without a usable material it draws nothing. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/ScriptableRenderPass.h"

#include <memory>

namespace nolt {

class BlurPass final : public engine::ScriptableRenderPass {
public:
    BlurPass(engine::RenderPassEvent event, std::shared_ptr<engine::Material> material, int blurCount, float blurSize);

    void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) override;
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

    [[nodiscard]] const std::shared_ptr<engine::Material>& material() const { return blurMaterial; }

private:
    std::shared_ptr<engine::Material> blurMaterial;
    int blurCount;
    float blurSize;
    engine::RenderTargetIdentifier source;
};

} // namespace nolt
