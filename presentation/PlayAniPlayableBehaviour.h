#pragma once
// While the game runs: at clip start cross-fades aniName over fadeTime (fixed duration) on the
// first animation component of parentNode (else of the object at path) or below it. A missing
// object logs "找不到父节点对象>" + path to the engine log. Pause does nothing. Main thread only.

#include "engine/core/Transform.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <string>

namespace nolt {

class PlayAniPlayableBehaviour final : public engine::PlayableBehaviour {
public:
    std::string path;
    std::string aniName;
    float fadeTime = 0.15f;
    engine::Handle<engine::Transform> parentNode;

    void OnBehaviourPlay() override;
};

} // namespace nolt
