/*
 * Creates the behaviour through the graph and returns it as it is, because this clip has no
 * settings to copy.
 */
#include "presentation/ToggleUIPlayableAsset.h"

#include "presentation/ToggleUIPlayableBeheviour.h"

namespace nolt {

engine::PlayableBehaviour* ToggleUIPlayableAsset::CreatePlayable(engine::PlayableGraph& graph,
                                                                 engine::GameObject* /*owner*/) {
    return graph.CreateBehaviour<ToggleUIPlayableBeheviour>();
}

} // namespace nolt
