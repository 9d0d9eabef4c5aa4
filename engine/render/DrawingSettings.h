#pragma once
// How DrawRenderers draws: the shader pass tags it picks, in order of preference, and how it sorts
// what it picked.

#include "engine/render/InternedNames.h"

#include <string_view>
#include <vector>

namespace engine {

class Camera;

struct ShaderTagId {
    int id = -1;

    ShaderTagId() = default;
    explicit ShaderTagId(std::string_view name) : id(InternedNames::Id(name)) {}
    [[nodiscard]] std::string_view name() const { return InternedNames::Name(id); }

    friend bool operator==(const ShaderTagId&, const ShaderTagId&) = default;
};

// Opaque: render queue, then nearest first. Transparent: render queue, then farthest first.
enum class SortingCriteria { None, CommonOpaque, CommonTransparent };

struct SortingSettings {
    const Camera* camera = nullptr;
    SortingCriteria criteria = SortingCriteria::CommonOpaque;
};

struct DrawingSettings {
    std::vector<ShaderTagId> shaderTagIds;
    SortingSettings sortingSettings;

    DrawingSettings() = default;
    DrawingSettings(ShaderTagId tag, SortingSettings sorting) : shaderTagIds{tag}, sortingSettings(sorting) {}
    void SetShaderPassName(int index, ShaderTagId tag);
};

} // namespace engine
