#include "rendering/PipelineRes.h"

#include "engine/core/World.h"

namespace nolt {

namespace {
const bool resetRegistered =
    (engine::World::OnReset(&PipelineRes::shaderGetter, [] { PipelineRes::shaderGetter = nullptr; }), true);
}

std::shared_ptr<engine::Shader> PipelineRes::GetShader(const std::string& name) {
    return shaderGetter ? shaderGetter(name) : engine::Shader::Find(name);
}

} // namespace nolt
