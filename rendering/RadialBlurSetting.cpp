/*
 * Writes one set of blur parameters into a material, whichever object holds them.
 */
#include "rendering/RadialBlurSetting.h"

namespace nolt {

void RadialBlurSetting::Apply(engine::Material& material, engine::Vector2 center, float size, int samplerCount,
                              float splitValue, bool splitOn, float splitChannelPower) {
    material.SetVector("_Center", {center.x, center.y, 0, 0});
    material.SetFloat("_Size", size);
    material.SetInt("_SamplerCount", samplerCount);
    material.SetFloat("_SplitChannel", splitValue);
    material.SetFloat("_SplitChannelPower", splitChannelPower);
    // A keyword stays set on the material between calls, so the off case has to clear it
    // explicitly.
    if (splitOn) {
        material.EnableKeyword("_SPLIT_COLOR_CHANNEL_ON");
    } else {
        material.DisableKeyword("_SPLIT_COLOR_CHANNEL_ON");
    }
}

} // namespace nolt
