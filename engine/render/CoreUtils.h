#pragma once
// Helpers of the pipeline for effect code: materials made from a shader at run time.

#include "engine/render/Material.h"

#include <memory>

namespace engine {

class CoreUtils {
public:
    // A material of the shader, or null with an error in the engine log when the shader is null.
    [[nodiscard]] static std::shared_ptr<Material> CreateEngineMaterial(const std::shared_ptr<Shader>& shader);
};

} // namespace engine
