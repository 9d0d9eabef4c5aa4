#pragma once
// A clip's authored data, stored with the timeline: it creates the clip's behaviour in a graph
// when the graph is built (once per build), given the object that plays the timeline. Null
// means the clip has nothing to run. Main thread only.

#include "engine/timeline/PlayableBehaviour.h"
#include "engine/timeline/PlayableGraph.h"

namespace engine {

class GameObject;

class PlayableAsset {
public:
    PlayableAsset() = default;
    PlayableAsset(const PlayableAsset&) = delete;
    PlayableAsset& operator=(const PlayableAsset&) = delete;
    virtual ~PlayableAsset() = default;

    virtual PlayableBehaviour* CreatePlayable(PlayableGraph& graph, GameObject* owner) = 0;
};

} // namespace engine
