#pragma once
// Scale and offset of a material's texture, kept as the shader's "<texture>_ST" vector (scale x,
// scale y, offset x, offset y); a texture without one has scale 1 and offset 0. Main thread only.

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

#include <string>
#include <string_view>

namespace engine {

class TextureTiling {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";

    static void SetTextureOffset(Material& material, std::string_view texture, const Vector2& offset) {
        auto st = GetScaleOffset(material, texture);
        st.z = offset.x;
        st.w = offset.y;
        material.SetVector(key(texture), st);
    }
    [[nodiscard]] static Vector2 GetTextureOffset(const Material& material, std::string_view texture) {
        const auto st = GetScaleOffset(material, texture);
        return {st.z, st.w};
    }
    [[nodiscard]] static Vector4 GetScaleOffset(const Material& material, std::string_view texture) {
        const auto name = key(texture);
        return material.HasProperty(name) ? material.GetVector(name) : Vector4{1, 1, 0, 0};
    }

private:
    static std::string key(std::string_view texture) { return std::string(texture) + "_ST"; }
};

} // namespace engine
