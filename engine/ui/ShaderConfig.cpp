#include "engine/ui/ShaderConfig.h"

#include "engine/core/World.h"

namespace engine::ui {

namespace {
const bool resetRegistered = (World::OnReset(&ShaderConfig::Get, [] { ShaderConfig::Get = nullptr; }), true);
}

std::shared_ptr<Shader> ShaderConfig::GetShader(const std::string& name) {
    return Get ? Get(name) : Shader::Find(name);
}

} // namespace engine::ui
