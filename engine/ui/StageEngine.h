#pragma once
// The UI toolkit's per-frame driver: a component on a hidden, persistent scene object that,
// after Update and the routines of each frame, follows the screen size with the root and steps
// the tweens. Ensure creates it on first need and again after the scene object is gone.
// Main thread only.

#include "engine/core/Behaviour.h"

namespace engine::ui {

class StageEngine final : public Behaviour {
public:
    static void Ensure();

    void LateUpdate() override;

    static constexpr const char* kObjectName = "[UIStage]";
};

} // namespace engine::ui
