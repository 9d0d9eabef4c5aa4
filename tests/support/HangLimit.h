#pragma once
// The one wall-clock bound of the tests and benchmarks. Whatever waits on another thread, a
// process or a server gives up only after it, so it catches a hang and never a slow or busy
// machine, under any sanitizer. Waits for game events step the manual clock instead.

#include <chrono>
#include <functional>
#include <thread>

namespace nolt::test {

inline constexpr std::chrono::seconds kHangLimit{120};

// Looks until the condition holds, yielding between looks so the awaited thread can run; false
// when it still fails after kHangLimit.
[[nodiscard]] inline bool WaitUntil(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + kHangLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

} // namespace nolt::test
