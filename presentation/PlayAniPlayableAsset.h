#pragma once
// Timeline clip that cross-fades an animation state on an object. A bound parentNode rewrites
// path to its hierarchy path at graph build. Copies its fields into a new
// PlayAniPlayableBehaviour.

#include "engine/core/Transform.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableAsset.h"

#include <string>

namespace nolt {

class PlayAniPlayableAsset final : public engine::PlayableAsset {
public:
    std::string path;
    std::string aniName;
    float fadeTime = 0.15f;
    engine::ExposedReference<engine::Transform> parentNode;

    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

} // namespace nolt
