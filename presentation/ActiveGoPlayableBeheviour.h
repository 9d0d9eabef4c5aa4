#pragma once
// At clip start sets node's object (else the object found at path, kept in node) active = value;
// at pause, with resetOnEnd, gives back its own active flag from before, only when this start
// switched it. Acts in the editor's preview too. Main thread only.

#include "engine/core/Transform.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <string>

namespace nolt {

class ActiveGoPlayableBeheviour final : public engine::PlayableBehaviour {
public:
    std::string path;
    bool value = true;
    bool resetOnEnd = false;
    engine::Handle<engine::Transform> node;
    bool oldState = false;
    bool switched = false;

    void OnBehaviourPlay() override;
    void OnBehaviourPause() override;
};

} // namespace nolt
