#pragma once
// The process-wide state that a fresh world starts without. Every singleton registers how it
// is dropped; tests and the launcher's shutdown call Reset, which first destroys every scene
// object and then runs the hooks, newest first. Main thread only.

#include <functional>

namespace engine {

class World {
public:
    // Registers a reset hook once per key (a singleton's own address is a good key).
    static void OnReset(const void* key, std::function<void()> hook);
    static void Reset();
};

} // namespace engine
