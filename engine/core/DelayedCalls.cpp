/*
 * Queues calls with an owner handle and a due time, and runs the due ones from a frame hook ahead
 * of that frame's Start and Update passes. The first Invoke in a world installs the hook.
 */
#include "engine/core/DelayedCalls.h"

#include "engine/core/Engine.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
struct Pending {
    Handle<Behaviour> owner;
    float due;
    std::function<void()> call;
};

struct State {
    std::vector<Pending> calls;
    bool hooked = false;
};

State& state() {
    return ResetSingleton<State>();
}
} // namespace

void DelayedCalls::Invoke(Behaviour& owner, std::function<void()> call, float delaySeconds) {
    auto& s = state();
    if (!s.hooked) {
        // A fresh world clears the engine's hooks together with this state.
        Engine::Instance().AddFrameHook(FrameStage::Network, [] { tick(); });
        s.hooked = true;
    }
    // A delay of 0 still waits for a tick; a call queued by a running call waits for the next
    // frame.
    s.calls.push_back({&owner, Time::time() + delaySeconds, std::move(call)});
}

int DelayedCalls::PendingCount() {
    const auto& calls = state().calls;
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const Pending& p) { return p.owner.get(); }));
}

void DelayedCalls::tick() {
    auto& calls = state().calls;
    const float now = Time::time();
    // Due calls leave the queue before any of them runs, since a call may Invoke again and change
    // the queue. They run in the order they were added, not by due time.
    std::vector<Pending> due;
    std::erase_if(calls, [&](Pending& p) {
        if (!p.owner) {
            return true;
        }
        if (p.due > now) {
            return false;
        }
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) {
        // An earlier call of this frame may have destroyed the owner.
        if (p.owner) {
            Engine::Instance().RunGuarded("Invoke", p.call);
        }
    }
}

} // namespace engine
