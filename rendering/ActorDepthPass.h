#pragma once
// The actor depth pass: before opaque geometry it draws the shader passes tagged "ActorDepth" of
// every visible renderer into "_ActorDepthTexture" (camera size, one sample, 32-bit colour, 24-bit
// depth, point filtering, cleared to (1, 1, 0, 1)), published as a global texture; the texture is
// released when the camera ends. Main thread only.

#include "engine/render/DrawingSettings.h"
#include "engine/render/FilteringSettings.h"
#include "engine/render/ScriptableRenderPass.h"

#include <string>
#include <vector>

namespace nolt {

class ActorDepthPass final : public engine::ScriptableRenderPass {
public:
    ActorDepthPass();

    std::string depthTextureName = "_ActorDepthTexture";
    int depthTexturePropertyId;
    std::vector<engine::ShaderTagId> shaderTagIdList{engine::ShaderTagId("ActorDepth")};
    engine::FilteringSettings filteringSettings;

    void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) override;
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
    void OnCameraCleanup(engine::CommandBuffer& cmd) override;
};

} // namespace nolt
