/*
 * Keeps a material's properties in a shared state block that is copied only when written while
 * someone else holds it. Getters read the block directly and fall back to a default for a missing
 * property. Setters first compare with the current value and call edit() only for a real change,
 * so redundant writes cost no copy. Any new mutator has to write through edit(), or it would alter
 * snapshots held elsewhere.
 */
#include "engine/render/Material.h"

#include <stdexcept>

namespace engine {

namespace {
template <class T> T valueOr(const MaterialState::Properties<T>& map, std::string_view property, T fallback) {
    const auto it = map.find(property);
    return it == map.end() ? fallback : it->second;
}
} // namespace

Material::Material(std::string name, std::string shaderName)
    : assetName(std::move(name)), values(std::make_shared<MaterialState>()) {
    values->shaderName = std::move(shaderName);
}

// Both names are copied from the shader before the pointer is moved into shaderRef, as the
// parameter is null afterwards.
Material::Material(std::shared_ptr<Shader> shader) : values(std::make_shared<MaterialState>()) {
    if (!shader) {
        throw std::invalid_argument("a material needs a shader");
    }
    assetName = shader->name();
    values->shaderName = shader->name();
    shaderRef = std::move(shader);
}

// The property values are copied at once, so later edits to either material do not show in the
// other; the shader itself stays shared.
Material::Material(const Material& source, std::string name)
    : assetName(std::move(name)), shaderRef(source.shaderRef), values(std::make_shared<MaterialState>(*source.values)) {
}

void Material::SetShader(std::shared_ptr<Shader> value) {
    // A null shader clears only the reference and leaves the stored shader name as it was.
    if (value && value->name() != values->shaderName) {
        edit().shaderName = value->name();
    }
    shaderRef = std::move(value);
}

int Material::passCount() const {
    const auto s = shader();
    return s ? s->passCount() : 0;
}

void Material::SetRenderQueue(int queue) {
    if (queue != values->renderQueue) {
        edit().renderQueue = queue;
    }
}

// The result may be a different block from the one values pointed to before, so references or
// iterators taken earlier must not be used for writing.
MaterialState& Material::edit() {
    // A snapshot still held elsewhere keeps the old values; this material moves on with a copy.
    if (values.use_count() > 1) {
        values = std::make_shared<MaterialState>(*values);
    }
    return *values;
}

template <class T>
void Material::set(MaterialState::Properties<T> MaterialState::*field, std::string_view property, T value) {
    const auto& current = (*values).*field;
    // An equal value returns before edit(), so setting 0.5 over 0.5 leaves a shared snapshot
    // shared.
    if (const auto it = current.find(property); it != current.end() && it->second == value) {
        return;
    }
    auto& map = edit().*field;
    // The property is looked up again because edit() may have switched to a copy, leaving the
    // first iterator in the old block. A key string is built only for a property that is new.
    if (const auto it = map.find(property); it != map.end()) {
        it->second = std::move(value);
    } else {
        map.emplace(std::string(property), std::move(value));
    }
}

void Material::SetFloat(std::string_view property, float value) {
    set(&MaterialState::floats, property, value);
}

float Material::GetFloat(std::string_view property) const {
    return valueOr(values->floats, property, 0.0f);
}

void Material::SetInt(std::string_view property, int value) {
    set(&MaterialState::ints, property, value);
}

int Material::GetInt(std::string_view property) const {
    return valueOr(values->ints, property, 0);
}

void Material::SetVector(std::string_view property, const Vector4& value) {
    set(&MaterialState::vectors, property, value);
}

Vector4 Material::GetVector(std::string_view property) const {
    return valueOr(values->vectors, property, Vector4{});
}

void Material::SetColor(std::string_view property, Color value) {
    set(&MaterialState::colors, property, value);
}

Color Material::GetColor(std::string_view property) const {
    // A missing colour reads as opaque black, while a missing vector reads as a default Vector4.
    return valueOr(values->colors, property, Color{0, 0, 0, 1});
}

void Material::SetMatrix(std::string_view property, const Matrix4x4& value) {
    set(&MaterialState::matrices, property, value);
}

Matrix4x4 Material::GetMatrix(std::string_view property) const {
    return valueOr(values->matrices, property, Matrix4x4::identity());
}

void Material::SetTextureName(std::string_view property, std::string texture) {
    set(&MaterialState::textures, property, std::move(texture));
}

std::string Material::GetTextureName(std::string_view property) const {
    return valueOr(values->textures, property, std::string());
}

bool Material::HasProperty(std::string_view property) const {
    const auto& v = *values;
    // Each value type has its own map, so one name can exist under several types; a match in any
    // of them counts.
    return v.floats.contains(property) || v.ints.contains(property) || v.vectors.contains(property) ||
           v.colors.contains(property) || v.matrices.contains(property) || v.textures.contains(property);
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!values->keywords.contains(keyword)) {
        edit().keywords.emplace(keyword);
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    if (values->keywords.contains(keyword)) {
        auto& keywords = edit().keywords;
        // The keyword is searched for in the block edit() returned, which may be a fresh copy, so
        // a position found earlier would not do.
        keywords.erase(keywords.find(keyword));
    }
}

} // namespace engine
