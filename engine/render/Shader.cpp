/*
 * Keeps two tables behind the static Shader functions: shaders by name, and global values by
 * interned id. Setters grow the value table to reach an id, while getters turn a name into its id
 * and fall back to a default when the table does not reach that far. Commands can therefore
 * resolve a name once with PropertyToID and afterwards set the value by index.
 */
#include "engine/render/Shader.h"

#include "engine/core/ResetSingleton.h"
#include "engine/render/InternedNames.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
using ShaderMap = std::map<std::string, std::shared_ptr<Shader>, std::less<>>;

// The pipeline's own shaders, which every world has.
ShaderMap pipelineShaders() {
    ShaderMap shaders;
    const std::string copyDepth(Shader::copyDepthShaderName);
    shaders[copyDepth] = std::make_shared<Shader>(copyDepth, std::vector<std::string>{"CopyDepth"});
    return shaders;
}

struct State {
    // The initialiser puts the pipeline's shaders into each new State, so a reset brings back one
    // that RemoveBuiltin took out.
    ShaderMap builtins = pipelineShaders();
};

ShaderMap& builtins() {
    return ResetState<State>().builtins;
}

// Global state indexed by interned id, so setting a property in a command costs no lookup.
struct GlobalEntry {
    // Floats, ints, vectors and colours share this one field, so the last setter wins whatever its
    // type. Matrix, texture and keyword have fields of their own and do not disturb it.
    Vector4 value;
    Matrix4x4 matrix;
    RenderTargetIdentifier texture;
    bool keyword = false;
};

struct Globals {
    std::vector<GlobalEntry> entries;

    GlobalEntry& at(int id) {
        const auto index = static_cast<std::size_t>(id);
        if (index >= entries.size()) {
            // Grows just far enough: with 3 entries, id 5 resizes to 6, and the new ones hold
            // defaults. Growth may move the entries, so a reference or pointer from at or find
            // must not be kept across a later at.
            entries.resize(index + 1);
        }
        return entries[index];
    }
    const GlobalEntry* find(std::string_view name) {
        // Reading never grows the table; an id beyond its end gives null, which the getters turn
        // into their default.
        const auto index = static_cast<std::size_t>(InternedNames::Id(name));
        return index < entries.size() ? &entries[index] : nullptr;
    }
};

Globals& globals() {
    return ResetSingleton<Globals>();
}
} // namespace

bool Shader::HasPassTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto it = builtins().find(name);
    return it == builtins().end() ? nullptr : it->second;
}

void Shader::AddBuiltin(std::shared_ptr<Shader> shader) {
    if (shader) {
        // Replaces a shader already held under the same name. std::move is merely a cast here, so
        // the name can still be read for the key before the pointer is handed over.
        builtins()[shader->name()] = std::move(shader);
    }
}

void Shader::RemoveBuiltin(std::string_view name) {
    if (const auto it = builtins().find(name); it != builtins().end()) {
        builtins().erase(it);
    }
}

int Shader::PropertyToID(std::string_view name) {
    return InternedNames::Id(name);
}

void Shader::SetGlobalFloat(int id, float value) {
    // The other components are zeroed: after setting 0.5, GetGlobalVector gives (0.5, 0, 0, 0).
    globals().at(id).value = {value, 0, 0, 0};
}

float Shader::GetGlobalFloat(std::string_view name) {
    const auto* entry = globals().find(name);
    return entry ? entry->value.x : 0.0f;
}

void Shader::SetGlobalInt(int id, int value) {
    // Ints are stored as floats, which hold whole numbers exactly up to 16777216 in magnitude.
    SetGlobalFloat(id, static_cast<float>(value));
}

int Shader::GetGlobalInt(std::string_view name) {
    // The conversion cuts off the fraction: a float set to 2.7 reads back as 2.
    return static_cast<int>(GetGlobalFloat(name));
}

void Shader::SetGlobalVector(int id, const Vector4& value) {
    globals().at(id).value = value;
}

Vector4 Shader::GetGlobalVector(std::string_view name) {
    const auto* entry = globals().find(name);
    return entry ? entry->value : Vector4{};
}

void Shader::SetGlobalColor(int id, const Color& value) {
    globals().at(id).value = {value.r, value.g, value.b, value.a};
}

Color Shader::GetGlobalColor(std::string_view name) {
    const auto* entry = globals().find(name);
    return entry ? Color{entry->value.x, entry->value.y, entry->value.z, entry->value.w} : Color{};
}

void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) {
    globals().at(id).matrix = value;
}

Matrix4x4 Shader::GetGlobalMatrix(std::string_view name) {
    const auto* entry = globals().find(name);
    return entry ? entry->matrix : Matrix4x4{};
}

void Shader::SetGlobalTexture(int id, const RenderTargetIdentifier& texture) {
    globals().at(id).texture = texture;
}

std::string_view Shader::GetGlobalTextureName(std::string_view name) {
    const auto* entry = globals().find(name);
    return entry ? entry->texture.DisplayName() : std::string_view();
}

void Shader::SetKeyword(int keywordId, bool enabled) {
    globals().at(keywordId).keyword = enabled;
}

void Shader::EnableKeyword(std::string_view keyword) {
    // Keywords take their ids from the same name table as properties, so a keyword and a property
    // of one name share an entry but use different fields.
    globals().at(InternedNames::Id(keyword)).keyword = true;
}

void Shader::DisableKeyword(std::string_view keyword) {
    globals().at(InternedNames::Id(keyword)).keyword = false;
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const auto* entry = globals().find(keyword);
    return entry && entry->keyword;
}

} // namespace engine
