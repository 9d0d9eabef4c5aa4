#pragma once
// The run-time object of one clip: created by its asset when a graph is built and owned by that
// graph. The director calls OnBehaviourPlay when the clip begins playing and OnBehaviourPause
// when it stops playing (clip end, director pause or stop, graph teardown); a pause can come
// without a play, for a clip that never began. Main thread only.

#include <memory>

namespace engine {

class PlayableBehaviour : public std::enable_shared_from_this<PlayableBehaviour> {
public:
    PlayableBehaviour() = default;
    PlayableBehaviour(const PlayableBehaviour&) = delete;
    PlayableBehaviour& operator=(const PlayableBehaviour&) = delete;
    virtual ~PlayableBehaviour() = default;

    virtual void OnGraphStart() {}
    virtual void OnGraphStop() {}
    virtual void OnBehaviourPlay() {}
    virtual void OnBehaviourPause() {}
};

} // namespace engine
