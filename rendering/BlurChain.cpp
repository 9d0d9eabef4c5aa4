/*
 * Each round starts and ends in "_BlurredRT", so the final copy can read it after any number of
 * rounds. Source is read only by the first blit and target written only by the last, which lets a
 * caller pass the same texture for both.
 */
#include "rendering/BlurChain.h"

#include "engine/app/Screen.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace nolt {

void BlurChain::Record(engine::CommandBuffer& cmd, const std::shared_ptr<engine::Material>& material,
                       const engine::RenderTargetIdentifier& source,
                       const engine::RenderTargetIdentifier& target) const {
    static const int blurredId = engine::Shader::PropertyToID("_BlurredRT");
    static const int temporaryId = engine::Shader::PropertyToID("_TemporaryRT");
    static const int parameterId = engine::Shader::PropertyToID("_BlurParameter");
    const int tw = std::max(minSide, engine::Screen::width() >> 2);
    const int th = std::max(minSide, engine::Screen::height() >> 2);
    cmd.GetTemporaryRT(blurredId, std::max(minSide, engine::Screen::width() >> 1),
                       std::max(minSide, engine::Screen::height() >> 1), 0, engine::FilterMode::Bilinear, format);
    cmd.GetTemporaryRT(temporaryId, tw, th, 0, engine::FilterMode::Bilinear, format);
    cmd.Blit(source, blurredId, material, 0);
    const float aspect = static_cast<float>(th) / static_cast<float>(tw);
    // On a 1920 x 1080 screen aspect is 270 / 480 = 0.5625, so size 3, strength 1 and 3 rounds
    // give (3, -1.6875), (4, -2.25) and (5, -2.8125). A count of 0 or less leaves just the two
    // copies.
    for (int i = 0; i < blurCount; ++i) {
        const float step = blurSize + static_cast<float>(i);
        cmd.SetGlobalVector(parameterId, {strength * step, aspect * strength * -step, 0, 0});
        cmd.Blit(blurredId, temporaryId, material, 1);
        cmd.Blit(temporaryId, blurredId, material, 2);
    }
    cmd.Blit(blurredId, target, material, 3);
    cmd.ReleaseTemporaryRT(blurredId);
    cmd.ReleaseTemporaryRT(temporaryId);
}

} // namespace nolt
