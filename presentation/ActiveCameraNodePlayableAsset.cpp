/*
 * Makes the clip's behaviour inside the graph being built and copies nodeName and value into it,
 * so the node search waits until the clip starts.
 */
#include "presentation/ActiveCameraNodePlayableAsset.h"

#include "presentation/ActiveCameraNodePlayableBeheviour.h"

namespace nolt {

engine::PlayableBehaviour* ActiveCameraNodePlayableAsset::CreatePlayable(engine::PlayableGraph& graph,
                                                                         engine::GameObject* /*owner*/) {
    auto* behaviour = graph.CreateBehaviour<ActiveCameraNodePlayableBeheviour>();
    behaviour->nodeName = nodeName;
    behaviour->value = value;
    return behaviour;
}

} // namespace nolt
