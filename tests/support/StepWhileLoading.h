#pragma once
// For tests of loads that run on the engine's loading thread: steps frames on the manual clock
// until the condition holds, yielding between frames so the thread can run; false when it
// still fails after the hang limit of wall time (a hung load, not a slow machine).

#include "engine/core/Engine.h"
#include "tests/support/HangLimit.h"

#include <chrono>
#include <functional>
#include <thread>

namespace nolt::test {

inline bool StepWhileLoading(const std::function<bool()>& condition, float dt = 1.0f / 60.0f) {
    const auto giveUp = std::chrono::steady_clock::now() + kHangLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        engine::Engine::Instance().Step(dt);
        std::this_thread::yield();
    }
    return true;
}

} // namespace nolt::test
