/*
 * Owns the depth-copy material and shares it with the pass it enqueues. Create may be repeated,
 * since it destroys the previous material before making the next.
 */
#include "rendering/ExternCopyDepthFeature.h"

#include "engine/app/Debug.h"
#include "engine/render/CoreUtils.h"
#include "engine/render/ScriptableRenderer.h"

namespace nolt {

void ExternCopyDepthFeature::Create() {
    destroyMaterial();
    copyDepthShader = engine::Shader::Find(engine::Shader::copyDepthShaderName);
    if (copyDepthShader) {
        copyDepthMaterial = engine::CoreUtils::CreateEngineMaterial(copyDepthShader);
    } else {
        engine::Debug::LogError("ExternCopyDepthFeature: the pipeline's depth-copy shader \"" +
                                std::string(engine::Shader::copyDepthShaderName) +
                                "\" was not found; no depth is copied");
    }
    // The pass is built even without a material, so AddRenderPasses has something to enqueue; its
    // Execute then returns early.
    copyDepthPass = std::make_shared<ExternCopyDepthPass>(renderEvent, copyDepthMaterial, depthTextureName);
}

void ExternCopyDepthFeature::AddRenderPasses(engine::ScriptableRenderer& renderer,
                                             engine::RenderingData& /*renderingData*/) {
    renderer.EnqueuePass(copyDepthPass);
}

void ExternCopyDepthFeature::Dispose(bool /*disposing*/) {
    destroyMaterial();
}

void ExternCopyDepthFeature::destroyMaterial() {
    if (copyDepthMaterial) {
        // The pass still holds a pointer to this material, so it is marked destroyed, not just let
        // go; the pass's Usable check then fails.
        copyDepthMaterial->Destroy();
        copyDepthMaterial.reset();
    }
}

} // namespace nolt
