#pragma once
// Timeline clip that plays a sound resource; copies its fields into a new
// PlayAudioPlayableBehaviour at graph build.

#include "engine/timeline/PlayableAsset.h"

#include <string>

namespace nolt {

class PlayAudioPlayableAsset final : public engine::PlayableAsset {
public:
    bool timeScale = true;
    bool stopOnTLEnd = true;
    bool loop = false;
    std::string audioResName;

    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

} // namespace nolt
