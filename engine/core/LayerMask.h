#pragma once
// The project's named render layers, 0 to 31. The built-in names are set at start; a project
// names the others. Main thread only; a fresh world has the built-in names alone.

#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // -1 for a name no layer has.
    [[nodiscard]] static int NameToLayer(std::string_view layerName);
    // "" for an unnamed or out-of-range layer.
    [[nodiscard]] static std::string LayerToName(int layer);
    // Names a layer; throws std::out_of_range for a layer outside 0 to 31.
    static void SetLayerName(int layer, std::string layerName);
};

} // namespace engine
