#pragma once
// Passes an authored roll to a look-at constraint after all updates, negated on the mirrored
// side (an ancestor within ten levels named "right", any case). Main thread only.

#include "engine/anim/LookAtConstraint.h"
#include "engine/core/Behaviour.h"

namespace nolt {

class MirrorLookAtConstraint : public engine::Behaviour {
public:
    static constexpr int kAncestorLevels = 10;

    engine::Handle<engine::LookAtConstraint> lookAt;
    float Roll = 0;
    bool isMirror = false;
    float cacheRoll = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

} // namespace nolt
