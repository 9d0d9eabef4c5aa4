/*
 * Records one camera's bloom. OnCameraSetup fixes the number of levels and the spread and takes
 * the textures, Execute records the draws into a pooled buffer, and OnCameraCleanup gives the
 * textures back. All three rely on the same levels value, so it must not change between set-up and
 * clean-up.
 */
#include "rendering/BloomPass.h"

#include "engine/render/CommandBufferPool.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/Shader.h"
#include "rendering/EffectMaterial.h"

#include <algorithm>
#include <cmath>

namespace nolt {

namespace {
constexpr int pass(BloomPass::ShaderRenderPass p) {
    return static_cast<int>(p);
}

// Halving by shift, with sides of 3 or less going straight to 1.
int halve(int side) {
    // A side of 1 stays 1, where a bare shift would give a texture side of 0.
    return side > 3 ? side >> 1 : 1;
}
} // namespace

BloomPass::BloomPass(std::string_view tag, std::shared_ptr<const BloomBlurSettings> bloomSettings,
                     std::shared_ptr<engine::Material> material)
    : ScriptableRenderPass(tag), settings(std::move(bloomSettings)), bloomMaterial(std::move(material)),
      profilerTag(tag), bloomSpreadId(engine::Shader::PropertyToID("_BloomSpread")),
      bloomIntensityId(engine::Shader::PropertyToID("_BloomIntensity")) {
    // The event is copied once here, so settings must not be null; the other settings are read
    // again for each camera.
    renderPassEvent = settings->renderPassEvent;
    // Handles run from 0 to 6: down-samples use 1 to 6, up-samples 0 to 5, and down-sample 0 is
    // overwritten in Execute.
    for (int i = 0; i <= kMaxLevels; ++i) {
        downSampleRT[static_cast<std::size_t>(i)].Init("DownSample" + std::to_string(i));
        upSampleRT[static_cast<std::size_t>(i)].Init("UpSample" + std::to_string(i));
    }
}

void BloomPass::PrepareScattering(float scale, int& iterations, float& upsampleSpread) const {
    // With a 960 x 540 pre-sample scale is about 9.91, so scattering 7 gives s = 6.91: 6
    // iterations and spread 1.41. Scattering 5 gives s = 4.91: 4 iterations and the same spread.
    const float s = std::clamp(settings->scattering, 1.0f, 10.0f) + scale - 10.0f;
    // Clamping lets a NaN through, and converting one to int is undefined, so it has to be caught
    // before the cast.
    if (!std::isfinite(s)) {
        iterations = 1;
        upsampleSpread = 0.5f;
        return;
    }
    iterations = static_cast<int>(std::clamp(std::floor(s), 1.0f, static_cast<float>(kMaxLevels)));
    // The fraction of s goes into the spread, so it moves smoothly between whole levels. Past the
    // cap of 6 the surplus lands here too: s = 9.91 gives 4.41.
    upsampleSpread = s > 1 ? s + 0.5f - static_cast<float>(iterations) : 0.5f;
}

void BloomPass::OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) {
    sourceRT = renderingData.cameraData.renderer->cameraColorTarget();
    inRTDesc = renderingData.cameraData.cameraTargetDescriptor;
    inRTDesc.depthBufferBits = 0;
    inRTDesc.msaaSamples = 1;
    int w = std::max(1, inRTDesc.width / 2);
    int h = std::max(1, inRTDesc.height / 2);
    levels = 0;
    spread = 0;
    PrepareScattering(std::log2(static_cast<float>(std::max(w, h))), levels, spread);

    const auto format = inRTDesc.graphicsFormat;
    cmd.GetTemporaryRT(sourceTexCopyRT.id, inRTDesc, engine::FilterMode::Point);
    cmd.GetTemporaryRT(preSampleRT.id, w, h, 0, engine::FilterMode::Bilinear, format);
    for (int k = 1; k <= levels; ++k) {
        w = halve(w);
        h = halve(h);
        cmd.GetTemporaryRT(downSampleRT[static_cast<std::size_t>(k)].id, w, h, 0, engine::FilterMode::Bilinear, format);
    }
    // Sizes double from the smallest down-sample instead of repeating the way down, so rounding
    // shows: with 4 levels a height of 540 shrinks to 33 and grows back to 528.
    for (int i = levels - 1; i >= 0; --i) {
        w *= 2;
        h *= 2;
        cmd.GetTemporaryRT(upSampleRT[static_cast<std::size_t>(i)].id, w, h, 0, engine::FilterMode::Bilinear, format);
    }
}

void BloomPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& /*renderingData*/) {
    if (!EffectMaterial::Usable(bloomMaterial)) {
        return;
    }
    auto& material = *bloomMaterial;
    // The keyword stays on the material between frames, so it has to be switched off as well as
    // on.
    if (settings->enableAce) {
        material.EnableKeyword("_ACEMAP");
    } else {
        material.DisableKeyword("_ACEMAP");
    }
    material.SetFloat("_AceExposure", settings->aceExposure);
    material.SetFloat("_ToneScale", settings->toneScale);
    material.SetFloat("_LumaScale", settings->lumaScale);
    material.SetVector("_BloomThreshold", {settings->bloomThreshold, 10, 0, 0});

    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get(profilerTag);
    cmd->Clear();
    // The composite writes into the camera colour, so the untouched image it blends with has to be
    // copied first.
    cmd->Blit(sourceRT, sourceTexCopyRT.Identifier());
    cmd->Blit(sourceTexCopyRT.Identifier(), preSampleRT.Identifier(), bloomMaterial, pass(ShaderRenderPass::Presample));
    // Level 0 of the chain is the pre-sample itself.
    downSampleRT[0] = preSampleRT;
    engine::RenderTargetIdentifier src = preSampleRT.Identifier();
    for (std::size_t j = 0; j < static_cast<std::size_t>(levels); ++j) {
        cmd->Blit(src, downSampleRT[j + 1].Identifier(), bloomMaterial, pass(ShaderRenderPass::Downsample));
        src = downSampleRT[j + 1].Identifier();
    }
    cmd->SetGlobalFloat(bloomSpreadId, spread);
    const int higherMipId = engine::Shader::PropertyToID("_HigherMipBloomTex");
    // With 4 levels, the first step reads down-sample 4 with down-sample 3 as the higher mip and
    // writes up-sample 3; the last reads up-sample 1 with the pre-sample and writes up-sample 0.
    for (int n = levels - 1; n >= 0; --n) {
        const auto level = static_cast<std::size_t>(n);
        cmd->SetGlobalTexture(higherMipId, downSampleRT[level].Identifier());
        cmd->Blit(src, upSampleRT[level].Identifier(), bloomMaterial, pass(ShaderRenderPass::Upsample));
        src = upSampleRT[level].Identifier();
    }
    cmd->SetGlobalFloat(bloomIntensityId, settings->bloomIntensity);
    cmd->SetGlobalTexture(sourceTexCopyRT.id, sourceTexCopyRT.Identifier());
    cmd->Blit(src, sourceRT, bloomMaterial, pass(ShaderRenderPass::Composite));
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    engine::CommandBufferPool::Release(cmd);
}

void BloomPass::OnCameraCleanup(engine::CommandBuffer& cmd) {
    // Down-sample 0 is left out because Execute makes it an alias of the pre-sample, which is
    // released once below.
    for (std::size_t j = 0; j < static_cast<std::size_t>(levels); ++j) {
        cmd.ReleaseTemporaryRT(downSampleRT[j + 1].id);
        cmd.ReleaseTemporaryRT(upSampleRT[j].id);
    }
    cmd.ReleaseTemporaryRT(preSampleRT.id);
    cmd.ReleaseTemporaryRT(sourceTexCopyRT.id);
}

} // namespace nolt
