#pragma once
// The blur loop the blur passes share, recorded into a command buffer: "_BlurredRT" at half and
// "_TemporaryRT" at a quarter of the screen (no side below minSide), a down-copy of source with
// shader pass 0, blurCount rounds of the two directional blurs (passes 1 and 2) driven by the
// global "_BlurParameter" scaled by strength, the final copy into target with pass 3, and both
// textures released.

#include "engine/render/CommandBuffer.h"
#include "engine/render/GraphicsFormat.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargetIdentifier.h"

#include <memory>

namespace nolt {

struct BlurChain {
    int minSide = 16;
    engine::RenderTextureFormat format = engine::RenderTextureFormat::Default;
    int blurCount = 3;
    float blurSize = 3;
    float strength = 1;

    void Record(engine::CommandBuffer& cmd, const std::shared_ptr<engine::Material>& material,
                const engine::RenderTargetIdentifier& source, const engine::RenderTargetIdentifier& target) const;
};

} // namespace nolt
