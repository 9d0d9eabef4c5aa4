/*
 * Resolves the clip's target and copies its settings into a behaviour made by the graph, which
 * then plays from those copies.
 */
#include "presentation/TweenMovePlayableAsset.h"

#include "presentation/TimelineClipNodes.h"
#include "presentation/TweenMovePlayableBehaviour.h"

namespace nolt {

engine::PlayableBehaviour* TweenMovePlayableAsset::CreatePlayable(engine::PlayableGraph& graph,
                                                                  engine::GameObject* /*owner*/) {
    auto* behaviour = graph.CreateBehaviour<TweenMovePlayableBehaviour>();
    // Must run before path is copied: a bound node rewrites path here, and the behaviour would
    // otherwise receive the old text.
    behaviour->parentNode = TimelineClipNodes::ResolveNode(parentNode, graph, path);
    behaviour->path = path;
    behaviour->moveAniName = moveAniName;
    behaviour->moveEndAni = moveEndAni;
    behaviour->movePath = movePath;
    behaviour->moveTime = moveTime;
    behaviour->moveEase = moveEase;
    return behaviour;
}

} // namespace nolt
