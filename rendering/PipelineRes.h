#pragma once
// The shader lookup every renderer feature takes its shaders through: the settable getter,
// else the engine's lookup by name. Main thread only; a fresh world empties the getter.

#include "engine/render/Shader.h"

#include <functional>
#include <memory>
#include <string>

namespace nolt {

class PipelineRes {
public:
    using ShaderGetter = std::function<std::shared_ptr<engine::Shader>(const std::string&)>;

    static ShaderGetter& shaderGetter();

    [[nodiscard]] static std::shared_ptr<engine::Shader> GetShader(const std::string& name);
};

} // namespace nolt
