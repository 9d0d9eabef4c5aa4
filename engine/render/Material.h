#pragma once
// A material: a shader, named float, colour and texture properties, and enabled keywords.
// Its shader is the one of that name in the material's bundle, else the engine's shader of
// that name, else null. Setting a property adds it. Main thread only.

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Material final : public Asset {
public:
    Material(std::string name, std::string shaderName)
        : assetName(std::move(name)), shaderOfName(std::move(shaderName)) {}

    [[nodiscard]] const std::string& name() const override { return assetName; }
    [[nodiscard]] const std::string& shaderName() const { return shaderOfName; }
    [[nodiscard]] std::shared_ptr<Shader> shader() const { return shaderRef ? shaderRef : Shader::Find(shaderOfName); }
    void SetShader(std::shared_ptr<Shader> value) { shaderRef = std::move(value); }

    void SetFloat(std::string_view property, float value) { floats.insert_or_assign(std::string(property), value); }
    // 0 for a property the material does not have.
    [[nodiscard]] float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value) { colors.insert_or_assign(std::string(property), value); }
    // Opaque black for a property the material does not have.
    [[nodiscard]] Color GetColor(std::string_view property) const;
    void SetTextureName(std::string_view property, std::string texture) {
        textures.insert_or_assign(std::string(property), std::move(texture));
    }
    // Empty for a property without a texture.
    [[nodiscard]] std::string GetTextureName(std::string_view property) const;
    [[nodiscard]] bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword) { keywords.insert(std::string(keyword)); }
    void DisableKeyword(std::string_view keyword);
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const { return keywords.contains(keyword); }

    [[nodiscard]] const std::map<std::string, float, std::less<>>& floatProperties() const { return floats; }
    [[nodiscard]] const std::map<std::string, Color, std::less<>>& colorProperties() const { return colors; }
    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& textureProperties() const { return textures; }
    [[nodiscard]] const std::set<std::string, std::less<>>& enabledKeywords() const { return keywords; }

private:
    std::string assetName;
    std::string shaderOfName;
    std::shared_ptr<Shader> shaderRef;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, std::string, std::less<>> textures;
    std::set<std::string, std::less<>> keywords;
};

} // namespace engine
