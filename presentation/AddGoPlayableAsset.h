#pragma once
// Timeline clip that spawns a resource object for the clip's length, under a parent. A bound
// parentNode rewrites path to its hierarchy path at graph build. Copies its fields into a new
// AddGoPlayableBeheviour.

#include "engine/core/Transform.h"
#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/PlayableAsset.h"

#include <string>

namespace nolt {

class AddGoPlayableAsset final : public engine::PlayableAsset {
public:
    std::string path;
    std::string goResName;
    engine::ExposedReference<engine::Transform> parentNode;

    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

} // namespace nolt
