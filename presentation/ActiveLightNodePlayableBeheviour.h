#pragma once
// At clip start looks path up below each active root of the scene whose name starts with
// "lvl_", in order, and sets the first node found active = value; at pause, with resetOnEnd,
// gives back its own active flag from before, only when this start switched it. Acts in the
// editor's preview too. Main thread only.

#include "engine/core/GameObject.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <string>

namespace nolt {

class ActiveLightNodePlayableBeheviour final : public engine::PlayableBehaviour {
public:
    std::string path;
    bool value = false;
    bool resetOnEnd = true;
    engine::Handle<engine::GameObject> lightObj;
    bool oldState = false;
    bool switched = false;

    void OnBehaviourPlay() override;
    void OnBehaviourPause() override;
};

} // namespace nolt
