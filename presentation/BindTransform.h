#pragma once
// Makes one transform follow another's position and facing after all updates, and hides it far
// below the scene (y = -1000) when the followed transform has shrunk relative to a reference
// (x scale ratio under ScaleEdge) or the reference is near zero. Removes itself when the followed
// or reference transform is gone. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace nolt {

class BindTransform : public engine::Behaviour {
public:
    // 0.3 in a fresh world.
    static float& ScaleEdge();
    static constexpr float kHiddenY = -1000;

    bool position = true;
    bool forward = true;
    engine::Handle<engine::Transform> relate;
    engine::Handle<engine::Transform> root;
    engine::Handle<engine::Transform> org;

    void LateUpdate() override;
};

} // namespace nolt
