#pragma once
// Timeline clip that moves an object along a path of world points with a tween, playing an
// animation state as it starts and another as it arrives. A bound parentNode rewrites path to
// its hierarchy path at graph build. Copies its fields into a new TweenMovePlayableBehaviour.

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableAsset.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace nolt {

class TweenMovePlayableAsset final : public engine::PlayableAsset {
public:
    std::string path;
    std::string moveAniName;
    std::string moveEndAni;
    std::vector<engine::Vector3> movePath;
    float moveTime = 1;
    engine::Ease moveEase = engine::Ease::Linear;
    engine::ExposedReference<engine::Transform> parentNode;

    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

} // namespace nolt
