#pragma once
// The bloom of one camera with the "CustomBloom" material: a full-size copy of the camera colour,
// a half-size pre-sample, a chain of 1 to 6 down-samples and as many up-samples (length and spread
// from the pre-sample size and the scattering setting), composited back into the camera colour.
// Every temporary is taken at camera set-up and released at camera clean-up, whether or not the
// pass drew; without a usable material it draws nothing. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/RenderTargetHandle.h"
#include "engine/render/ScriptableRenderPass.h"
#include "rendering/BloomBlurSettings.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace nolt {

class BloomPass final : public engine::ScriptableRenderPass {
public:
    enum class ShaderRenderPass : int { Presample = 0, Downsample = 1, Upsample = 2, Composite = 3 };
    static constexpr int kMaxLevels = 6;

    BloomPass(std::string_view profilerTag, std::shared_ptr<const BloomBlurSettings> settings,
              std::shared_ptr<engine::Material> material);

    void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) override;
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
    void OnCameraCleanup(engine::CommandBuffer& cmd) override;

    // scale: log2 of the larger side of the pre-sample. Iterations 1..6; a non-finite level (a
    // scattering that is not a number) gives 1 and spread 0.5.
    void PrepareScattering(float scale, int& iterations, float& spread) const;

    [[nodiscard]] int bloomCount() const { return levels; }
    [[nodiscard]] float bloomUpsampleSpread() const { return spread; }
    [[nodiscard]] const std::shared_ptr<engine::Material>& material() const { return bloomMaterial; }

private:
    std::shared_ptr<const BloomBlurSettings> settings;
    std::shared_ptr<engine::Material> bloomMaterial;
    std::string profilerTag;
    int levels = 0;
    float spread = 0;
    engine::RenderTargetHandle preSampleRT{"PreSample"};
    std::array<engine::RenderTargetHandle, kMaxLevels + 1> downSampleRT;
    std::array<engine::RenderTargetHandle, kMaxLevels + 1> upSampleRT;
    engine::RenderTargetHandle sourceTexCopyRT{"_BloomSourceCopyTex"};
    engine::RenderTargetIdentifier sourceRT;
    engine::RenderTextureDescriptor inRTDesc;
    int bloomSpreadId;
    int bloomIntensityId;
};

} // namespace nolt
