/*
 * Finds shaders by name through a replaceable function, and falls back to Shader::Find while that
 * function is empty.
 */
#include "engine/ui/ShaderConfig.h"

#include "engine/core/ResetSingleton.h"

namespace engine::ui {

namespace {
struct State {
    ShaderConfig::GetFunction get;
};
} // namespace

ShaderConfig::GetFunction& ShaderConfig::Get() {
    return ResetState<State>().get;
}

std::shared_ptr<Shader> ShaderConfig::GetShader(const std::string& name) {
    const auto& get = Get();
    return get ? get(name) : Shader::Find(name);
}

} // namespace engine::ui
