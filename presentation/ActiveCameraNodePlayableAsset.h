#pragma once
// Timeline clip that switches a node under the battle camera's hierarchy for the clip's length;
// copies its fields into a new ActiveCameraNodePlayableBeheviour at graph build.

#include "engine/timeline/PlayableAsset.h"

#include <string>

namespace nolt {

class ActiveCameraNodePlayableAsset final : public engine::PlayableAsset {
public:
    std::string nodeName = "battle_cam_ani";
    bool value = false;

    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

} // namespace nolt
