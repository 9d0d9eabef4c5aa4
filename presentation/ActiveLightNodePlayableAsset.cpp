/*
 * Fills a new behaviour with the clip's path, value and resetOnEnd; no node is resolved here,
 * since the level is searched when the clip starts.
 */
#include "presentation/ActiveLightNodePlayableAsset.h"

#include "presentation/ActiveLightNodePlayableBeheviour.h"

namespace nolt {

engine::PlayableBehaviour* ActiveLightNodePlayableAsset::CreatePlayable(engine::PlayableGraph& graph,
                                                                        engine::GameObject* /*owner*/) {
    auto* behaviour = graph.CreateBehaviour<ActiveLightNodePlayableBeheviour>();
    behaviour->path = path;
    behaviour->value = value;
    behaviour->resetOnEnd = resetOnEnd;
    return behaviour;
}

} // namespace nolt
