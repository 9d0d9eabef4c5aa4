#pragma once
// The depth-copy renderer feature of the pipeline assets: adds its pass to every camera, every
// frame, copying the camera depth into depthTextureName. Create takes the pipeline's depth-copy
// shader from the engine's lookup and makes its material (an earlier one is destroyed first);
// without the shader there is one error and nothing is copied. Dispose destroys the material.
// Main thread only.

#include "engine/render/Material.h"
#include "engine/render/RenderPassEvent.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "engine/render/Shader.h"
#include "rendering/ExternCopyDepthPass.h"

#include <memory>
#include <string>

namespace nolt {

class ExternCopyDepthFeature final : public engine::ScriptableRendererFeature {
public:
    explicit ExternCopyDepthFeature(std::string name = "ExternCopyDepthFeature")
        : ScriptableRendererFeature(std::move(name)) {}

    std::shared_ptr<engine::Shader> copyDepthShader;
    std::shared_ptr<engine::Material> copyDepthMaterial;
    engine::RenderPassEvent renderEvent = engine::RenderPassEvent::AfterRenderingOpaques;
    std::string depthTextureName = "_CameraDepthTexture2";
    std::shared_ptr<ExternCopyDepthPass> copyDepthPass;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;
    void Dispose(bool disposing) override;

private:
    void destroyMaterial();
};

} // namespace nolt
