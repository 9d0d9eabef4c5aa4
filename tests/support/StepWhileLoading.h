#pragma once
// For tests of loads that run on the engine's loading thread: steps frames on the manual clock
// until the condition holds, yielding between frames so the thread can run; false when it
// still fails after the hang limit of wall time (a hung load, not a slow machine).

#include "engine/core/Engine.h"
#include "tests/support/HangLimit.h"

#include <chrono>
#include <functional>

namespace nolt::test {

inline bool StepWhileLoading(const std::function<bool()>& condition, float dt = 1.0f / 60.0f) {
    return WaitUntil([&] {
        if (condition()) {
            return true;
        }
        engine::Engine::Instance().Step(dt);
        return false;
    });
}

// The same, but game time never runs ahead of wall time: a frame of dt once the wall time allows
// it, frames of no time meanwhile. For waits beside a watchdog that counts game time (a stall
// check, say), which a thread that starts late on a busy machine must not trip.
inline bool StepAtWallPace(const std::function<bool()>& condition, float dt = 1.0f / 60.0f) {
    const auto start = std::chrono::steady_clock::now();
    double stepped = 0;
    return WaitUntil([&] {
        if (condition()) {
            return true;
        }
        const bool due =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= stepped + dt;
        stepped += due ? dt : 0;
        engine::Engine::Instance().Step(due ? dt : 0);
        return false;
    });
}

} // namespace nolt::test
