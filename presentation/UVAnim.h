#pragma once
// Scrolls its renderer's main texture with game time since the game started: the offset is the
// time times the scroll speeds. Does nothing without a renderer. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

#include <memory>

namespace nolt {

class UVAnim : public engine::Behaviour {
public:
    float scrollSpeed_X = 0.5f;
    float scrollSpeed_Y = 0.5f;
    std::shared_ptr<engine::Material> mat;
    engine::Vector2 vec2;

    void Start() override;
    void Update() override;
};

} // namespace nolt
