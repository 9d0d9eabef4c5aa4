#pragma once
// Gives the sprite mask of its object a material: when enabled, and when the material is edited
// to one (OnValidate). An object without a sprite mask gets one error per enable and nothing
// else. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

#include <memory>

namespace nolt {

class SpriteMaskWrapper final : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> material;

    void OnEnable() override;
    // A value of the component was edited.
    void OnValidate();

private:
    void apply();
};

} // namespace nolt
