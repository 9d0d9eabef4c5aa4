#pragma once
// How the UI toolkit finds its shaders: the settable hook Get, else the engine's own lookup.
// Main thread only; a fresh world empties the hook.

#include "engine/render/Shader.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {

class ShaderConfig {
public:
    using GetFunction = std::function<std::shared_ptr<Shader>(const std::string& name)>;

    static GetFunction& Get();

    [[nodiscard]] static std::shared_ptr<Shader> GetShader(const std::string& name);
};

} // namespace engine::ui
