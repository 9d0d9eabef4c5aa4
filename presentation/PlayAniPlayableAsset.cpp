/*
 * Turns the clip's authored fields into a runtime behaviour that the graph creates.
 */
#include "presentation/PlayAniPlayableAsset.h"

#include "presentation/PlayAniPlayableBehaviour.h"
#include "presentation/TimelineClipNodes.h"

namespace nolt {

engine::PlayableBehaviour* PlayAniPlayableAsset::CreatePlayable(engine::PlayableGraph& graph,
                                                                engine::GameObject* /*owner*/) {
    auto* behaviour = graph.CreateBehaviour<PlayAniPlayableBehaviour>();
    // Has to run before path is copied below, because a bound node rewrites path here and the
    // behaviour would otherwise keep the old one.
    behaviour->parentNode = TimelineClipNodes::ResolveNode(parentNode, graph, path);
    behaviour->path = path;
    behaviour->aniName = aniName;
    behaviour->fadeTime = fadeTime;
    return behaviour;
}

} // namespace nolt
