#pragma once
// Makes the UI toolkit's root view invisible at clip start and visible at every pause, started
// or not; keeps no state, so overlapping clips show the UI at the first end. Acts in the
// editor's preview too. Main thread only.

#include "engine/timeline/PlayableBehaviour.h"

namespace nolt {

class ToggleUIPlayableBeheviour final : public engine::PlayableBehaviour {
public:
    void OnBehaviourPlay() override;
    void OnBehaviourPause() override;
};

} // namespace nolt
