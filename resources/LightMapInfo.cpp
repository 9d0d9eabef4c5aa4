#include "resources/LightMapInfo.h"

namespace nolt {

void LightMapInfo::Apply(std::span<const LightMapInfo> infos) {
    for (const auto& info : infos) {
        auto* renderer = info.render.get();
        if (!renderer) {
            continue;
        }
        renderer->lightmapIndex = info.lightMapIdx;
        renderer->lightmapScaleOffset = info.lightMapScaleOffset;
    }
}

} // namespace nolt
