/*
 * Makes the clip's behaviour in the graph and gives it the resolved node next to the path.
 */
#include "presentation/ActiveGoPlayableAsset.h"

#include "presentation/ActiveGoPlayableBeheviour.h"
#include "presentation/TimelineClipNodes.h"

namespace nolt {

engine::PlayableBehaviour* ActiveGoPlayableAsset::CreatePlayable(engine::PlayableGraph& graph,
                                                                 engine::GameObject* /*owner*/) {
    auto* behaviour = graph.CreateBehaviour<ActiveGoPlayableBeheviour>();
    // Comes before path is copied, because a bound node rewrites path and the behaviour needs the
    // new text.
    behaviour->node = TimelineClipNodes::ResolveNode(node, graph, path);
    behaviour->path = path;
    behaviour->value = value;
    behaviour->resetOnEnd = resetOnEnd;
    return behaviour;
}

} // namespace nolt
