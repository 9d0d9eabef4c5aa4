#pragma once
// The bloom settings of a pipeline asset. The feature and its pass share one instance, so an edit
// takes effect on the next executed frame.

#include "engine/render/RenderPassEvent.h"

namespace nolt {

struct BloomBlurSettings {
    float toneScale = 0;
    float bloomThreshold = 1;
    float bloomIntensity = 1;
    float lumaScale = 0.5f;
    // Length of the mip chain and the up-sample spread; used clamped to 1..10.
    float scattering = 7;
    bool enableAce = false;
    float aceExposure = 1.3f;
    engine::RenderPassEvent renderPassEvent = engine::RenderPassEvent::AfterRenderingTransparents;
};

} // namespace nolt
