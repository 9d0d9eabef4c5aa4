#pragma once
// Timeline clip that switches the level's actor light for the clip's length; copies its fields
// into a new ActiveLightNodePlayableBeheviour at graph build.

#include "engine/timeline/PlayableAsset.h"

#include <string>

namespace nolt {

class ActiveLightNodePlayableAsset final : public engine::PlayableAsset {
public:
    std::string path = "02/actor_light";
    bool value = false;
    bool resetOnEnd = true;

    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

} // namespace nolt
