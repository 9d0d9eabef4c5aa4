#pragma once
// Timeline clip that hides the whole UI for the clip's length; it has no fields of its own and
// creates a ToggleUIPlayableBeheviour at graph build.

#include "engine/timeline/PlayableAsset.h"

namespace nolt {

class ToggleUIPlayableAsset final : public engine::PlayableAsset {
public:
    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

} // namespace nolt
