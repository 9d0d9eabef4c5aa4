#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(std::string_view property) const {
    const auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view property) const {
    const auto it = colors.find(property);
    return it == colors.end() ? Color{0, 0, 0, 1} : it->second;
}

std::string Material::GetTextureName(std::string_view property) const {
    const auto it = textures.find(property);
    return it == textures.end() ? std::string() : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return floats.contains(property) || colors.contains(property) || textures.contains(property);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (const auto it = keywords.find(keyword); it != keywords.end()) {
        keywords.erase(it);
    }
}

} // namespace engine
