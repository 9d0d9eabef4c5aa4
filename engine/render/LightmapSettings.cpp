/*
 * Holds the light maps and their mode in one shared state; the two are set independently, and
 * setting one leaves the other as it was.
 */
#include "engine/render/LightmapSettings.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
struct Settings {
    std::vector<LightmapData> maps;
    LightmapsMode mode = LightmapsMode::NonDirectional;
};

Settings& settings() {
    return ResetSingleton<Settings>();
}
} // namespace

std::span<const LightmapData> LightmapSettings::lightmaps() {
    // The span looks straight into the stored list, so it must not be used after SetLightmaps
    // replaces that list.
    return settings().maps;
}

void LightmapSettings::SetLightmaps(std::vector<LightmapData> maps) {
    settings().maps = std::move(maps);
}

LightmapsMode LightmapSettings::lightmapsMode() {
    return settings().mode;
}

void LightmapSettings::SetLightmapsMode(LightmapsMode mode) {
    settings().mode = mode;
}

} // namespace engine
