#pragma once
// The radial blur's parameters as the renderer feature holds them (copied each frame from the
// feature toggle that opened the slot), and how any radial blur hands its parameters to the
// material: properties and the split-channel keyword. Plain value; main thread.

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

namespace nolt {

struct RadialBlurSetting {
    engine::Vector2 center{0.5f, 0.5f};
    float size = 0.01f;
    int samplerCount = 4;
    bool splitChannel = false;
    float splitChannelPower = 1;

    // splitValue goes to "_SplitChannel"; splitOn switches the keyword.
    static void Apply(engine::Material& material, engine::Vector2 center, float size, int samplerCount,
                      float splitValue, bool splitOn, float splitChannelPower);
};

} // namespace nolt
