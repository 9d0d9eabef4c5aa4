#pragma once
// The materials of the renderer features and image effects, made from the shader that PipelineRes
// looks up. A shader the lookup does not find gives no material and one error in the engine log
// naming the shader and the effect; an effect without a usable material draws nothing. Main
// thread only.

#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <string_view>

namespace nolt {

class EffectMaterial {
public:
    [[nodiscard]] static std::shared_ptr<engine::Material> Create(const std::string& shaderName,
                                                                  std::string_view effect);
    // False for none and for a destroyed material.
    [[nodiscard]] static bool Usable(const std::shared_ptr<engine::Material>& material) {
        return material && !material->IsDestroyed();
    }
};

} // namespace nolt
