#include "engine/render/Shader.h"

#include "engine/core/World.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& builtins() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    static const bool registered = (World::OnReset(&shaders, [] { shaders.clear(); }), true);
    (void)registered;
    return shaders;
}
} // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    const auto it = builtins().find(name);
    return it == builtins().end() ? nullptr : it->second;
}

void Shader::AddBuiltin(std::shared_ptr<Shader> shader) {
    if (shader) {
        builtins()[shader->name()] = std::move(shader);
    }
}

} // namespace engine
