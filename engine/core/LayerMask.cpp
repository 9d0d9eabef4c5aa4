/*
 * Keeps one name per layer in a resettable array that starts with the built-in names, and searches
 * it in both directions.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/ResetSingleton.h"

#include <array>
#include <stdexcept>

namespace engine {

namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names builtInNames() {
    Names names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

struct State {
    Names names = builtInNames();
};

Names& names() {
    return ResetState<State>().names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3,
    // the first gap among the built-in names.
    if (layerName.empty()) {
        return -1;
    }
    const auto& n = names();
    // Names are not kept unique; when two layers share one, the lower number is returned.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (n[static_cast<std::size_t>(layer)] == layerName) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string layerName) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::out_of_range("LayerMask: no layer " + std::to_string(layer));
    }
    names()[static_cast<std::size_t>(layer)] = std::move(layerName);
}

} // namespace engine
