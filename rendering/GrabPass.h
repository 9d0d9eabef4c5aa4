#pragma once
// The grab pass: for each camera it takes a temporary texture of the grabbed texture's name (the
// camera target's description), publishes it as the global texture of that name, copies the
// camera colour into it (through mat when one is set) and points rendering back at the camera
// colour; the texture is released when the camera ends. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/RenderTargetHandle.h"
#include "engine/render/ScriptableRenderPass.h"

#include <memory>
#include <string>
#include <string_view>

namespace nolt {

class GrabPass final : public engine::ScriptableRenderPass {
public:
    GrabPass(engine::RenderPassEvent timing, std::string_view textureName, std::shared_ptr<engine::Material> material);

    std::string grabbedTextureName;
    engine::RenderTargetHandle grabbedTextureHandle;
    int grabbedTexturePropertyId;
    std::shared_ptr<engine::Material> mat;
    std::string cbName;

    void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) override;
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
    void OnCameraCleanup(engine::CommandBuffer& cmd) override;
};

} // namespace nolt
