#pragma once
// Delayed calls of a behaviour's methods in game time, the way Invoke works: each runs once, at
// the start of the first frame whose game time reaches its due time, whether or not the object is
// active, and is dropped unrun when its behaviour is destroyed first. Main thread only; a fresh
// world drops every pending call.

#include "engine/core/Behaviour.h"

#include <functional>

namespace engine {

class DelayedCalls {
public:
    static void Invoke(Behaviour& owner, std::function<void()> call, float delaySeconds);
    // Pending calls of live behaviours.
    [[nodiscard]] static int PendingCount();

private:
    static void tick();
};

} // namespace engine
