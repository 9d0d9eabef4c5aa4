#pragma once
// The scene's baked light maps: the list renderers index with their light-map index, and how the
// maps are read. Main thread only; a fresh world has no light maps and the non-directional mode.

#include "engine/render/Texture2D.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

// One light-map entry: colour, direction and shadow-mask textures, each may be absent.
struct LightmapData {
    std::shared_ptr<Texture2D> lightmapColor;
    std::shared_ptr<Texture2D> lightmapDir;
    std::shared_ptr<Texture2D> shadowMask;
};

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

class LightmapSettings {
public:
    [[nodiscard]] static std::span<const LightmapData> lightmaps();
    static void SetLightmaps(std::vector<LightmapData> maps);
    [[nodiscard]] static LightmapsMode lightmapsMode();
    static void SetLightmapsMode(LightmapsMode mode);
};

} // namespace engine
