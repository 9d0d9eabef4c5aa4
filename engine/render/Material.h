#pragma once
// A material: a shader, named properties of every kind (float, int, vector, colour, matrix and
// texture by name), enabled keywords and a render queue. Its shader is the one set, else the
// engine's shader of that name, else null. Setting a property adds it. The values live in a
// shared MaterialState that is copied only when a snapshot of it is still held (see state()).
// A destroyed material stays readable; whoever still holds it sees IsDestroyed and treats it as
// gone. Main thread only.

#include "engine/assets/Asset.h"
#include "engine/render/InternedNames.h"
#include "engine/render/MaterialState.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material final : public Asset {
public:
    Material(std::string name, std::string shaderName);
    // A material of that shader, named after it; a null shader throws std::invalid_argument.
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of source with its own state, as instancing a material makes.
    Material(const Material& source, std::string name);

    [[nodiscard]] const std::string& name() const override { return assetName; }
    void SetName(std::string value) { assetName = std::move(value); }
    [[nodiscard]] const std::string& shaderName() const { return values->shaderName; }
    [[nodiscard]] std::shared_ptr<Shader> shader() const {
        return shaderRef ? shaderRef : Shader::Find(values->shaderName);
    }
    void SetShader(std::shared_ptr<Shader> value);
    [[nodiscard]] int passCount() const;
    [[nodiscard]] int renderQueue() const { return values->renderQueue; }
    void SetRenderQueue(int queue);

    // Gives the material up for good.
    void Destroy() { destroyed = true; }
    [[nodiscard]] bool IsDestroyed() const { return destroyed; }

    void SetFloat(std::string_view property, float value);
    void SetFloat(int id, float value) { SetFloat(InternedNames::Name(id), value); }
    // 0 for a property the material does not have.
    [[nodiscard]] float GetFloat(std::string_view property) const;
    void SetInt(std::string_view property, int value);
    [[nodiscard]] int GetInt(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& value);
    void SetVector(int id, const Vector4& value) { SetVector(InternedNames::Name(id), value); }
    [[nodiscard]] Vector4 GetVector(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    // Opaque black for a property the material does not have.
    [[nodiscard]] Color GetColor(std::string_view property) const;
    void SetMatrix(std::string_view property, const Matrix4x4& value);
    [[nodiscard]] Matrix4x4 GetMatrix(std::string_view property) const;
    void SetTextureName(std::string_view property, std::string texture);
    // Empty for a property without a texture.
    [[nodiscard]] std::string GetTextureName(std::string_view property) const;
    [[nodiscard]] bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    [[nodiscard]] bool IsKeywordEnabled(std::string_view keyword) const { return values->keywords.contains(keyword); }

    [[nodiscard]] const std::map<std::string, float, std::less<>>& floatProperties() const { return values->floats; }
    [[nodiscard]] const std::map<std::string, Color, std::less<>>& colorProperties() const { return values->colors; }
    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& textureProperties() const {
        return values->textures;
    }
    [[nodiscard]] const std::set<std::string, std::less<>>& enabledKeywords() const { return values->keywords; }

    // The values as they are now; later changes leave the returned state untouched.
    [[nodiscard]] std::shared_ptr<const MaterialState> state() const { return values; }

private:
    MaterialState& edit();
    template <class T> void set(MaterialState::Properties<T> MaterialState::*field, std::string_view property, T value);

    std::string assetName;
    std::shared_ptr<Shader> shaderRef;
    std::shared_ptr<MaterialState> values;
    bool destroyed = false;
};

} // namespace engine
