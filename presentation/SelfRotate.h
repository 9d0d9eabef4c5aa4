#pragma once
// Turns its object at a constant rate about its own axes, in degrees per second of game time.
// Main thread only.

#include "engine/core/Behaviour.h"

namespace nolt {

class SelfRotate : public engine::Behaviour {
public:
    float x = 0;
    float y = 0;
    float z = 0;

    void Update() override;
};

} // namespace nolt
