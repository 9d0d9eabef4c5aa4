#pragma once
// Where one renderer's part lies in the scene's light maps: the entry it reads and its scale and
// offset in that map. Plain value; main thread only, like the renderer it names.

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <span>

namespace nolt {

struct LightMapInfo {
    engine::Handle<engine::Renderer> render;
    std::int32_t lightMapIdx = -1;
    // Scale x, scale y, offset x, offset y.
    engine::Vector4 lightMapScaleOffset{1, 1, 0, 0};

    // Sets index and scale-offset of every renderer still present.
    static void Apply(std::span<const LightMapInfo> infos);
};

} // namespace nolt
