/*
 * Resolves shaders by name; a getter that is set replaces the engine's lookup entirely, so a null
 * it returns goes to the caller without a second try through Shader::Find.
 */
#include "rendering/PipelineRes.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

namespace {
struct State {
    PipelineRes::ShaderGetter shaderGetter;
};
} // namespace

PipelineRes::ShaderGetter& PipelineRes::shaderGetter() {
    return engine::ResetState<State>().shaderGetter;
}

std::shared_ptr<engine::Shader> PipelineRes::GetShader(const std::string& name) {
    const auto& getter = shaderGetter();
    return getter ? getter(name) : engine::Shader::Find(name);
}

} // namespace nolt
