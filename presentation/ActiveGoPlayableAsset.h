#pragma once
// Timeline clip that sets a scene object active = value for the clip's length. A bound node
// rewrites path to the node's hierarchy path at graph build, so a later build without the
// binding still finds it. Copies its fields into a new ActiveGoPlayableBeheviour.

#include "engine/core/Transform.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableAsset.h"

#include <string>

namespace nolt {

class ActiveGoPlayableAsset final : public engine::PlayableAsset {
public:
    std::string path;
    bool value = true;
    bool resetOnEnd = false;
    engine::ExposedReference<engine::Transform> node;

    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

} // namespace nolt
