#pragma once
// Turns its object to face a source, then rolls it about the facing axis by roll degrees. The
// headless engine stores the setting; the pose solve is the animation system's. Main thread only.

#include "engine/core/Component.h"

namespace engine {

class LookAtConstraint final : public Component {
public:
    float roll = 0;
    bool constraintActive = true;
};

} // namespace engine
