#pragma once
// While the game runs: at clip start switches at once to moveAniName and moves parentNode (else
// the object at path) through movePath in moveTime with moveEase, switching to moveEndAni on
// arrival; at pause kills the move where it is, without the arrival animation. A missing object
// logs "找不到父节点对象>" + path to the engine log. Main thread only.

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/timeline/PlayableBehaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

#include <memory>
#include <string>
#include <vector>

namespace nolt {

class TweenMovePlayableBehaviour final : public engine::PlayableBehaviour {
public:
    std::string path;
    std::string moveAniName;
    std::string moveEndAni;
    std::vector<engine::Vector3> movePath;
    float moveTime = 1;
    engine::Ease moveEase = engine::Ease::Linear;
    engine::Handle<engine::Transform> parentNode;
    std::shared_ptr<engine::Tweener> tweener;

    void OnBehaviourPlay() override;
    void OnBehaviourPause() override;
};

} // namespace nolt
