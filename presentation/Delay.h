#pragma once
// Shows a target object delayTime seconds of game time after start (its own object by default),
// optionally pausing the target's particle system as it shows. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace nolt {

class Delay : public engine::Behaviour {
public:
    float delayTime = 1;
    engine::Handle<engine::GameObject> target;
    bool mIsPause = false;

    void Start() override;
    void DelayFunc();
    void SetIsPause(bool isPause) { mIsPause = isPause; }
};

} // namespace nolt
