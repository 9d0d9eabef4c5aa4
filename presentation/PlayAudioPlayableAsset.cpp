/*
 * Hands the four authored sound settings to a fresh behaviour by value, so later edits to the
 * asset do not reach a behaviour that is already built.
 */
#include "presentation/PlayAudioPlayableAsset.h"

#include "presentation/PlayAudioPlayableBehaviour.h"

namespace nolt {

engine::PlayableBehaviour* PlayAudioPlayableAsset::CreatePlayable(engine::PlayableGraph& graph,
                                                                  engine::GameObject* /*owner*/) {
    auto* behaviour = graph.CreateBehaviour<PlayAudioPlayableBehaviour>();
    behaviour->timeScale = timeScale;
    behaviour->stopOnTLEnd = stopOnTLEnd;
    behaviour->loop = loop;
    behaviour->audioResName = audioResName;
    return behaviour;
}

} // namespace nolt
