/*
 * Makes the clip's behaviour in the graph; the resource is only named here and gets loaded when
 * the clip starts.
 */
#include "presentation/AddGoPlayableAsset.h"

#include "presentation/AddGoPlayableBeheviour.h"
#include "presentation/TimelineClipNodes.h"

namespace nolt {

engine::PlayableBehaviour* AddGoPlayableAsset::CreatePlayable(engine::PlayableGraph& graph,
                                                              engine::GameObject* /*owner*/) {
    auto* behaviour = graph.CreateBehaviour<AddGoPlayableBeheviour>();
    // Runs before path is copied, because a bound parent rewrites it.
    behaviour->parentNode = TimelineClipNodes::ResolveNode(parentNode, graph, path);
    behaviour->path = path;
    behaviour->goResName = goResName;
    return behaviour;
}

} // namespace nolt
