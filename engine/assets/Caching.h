#pragma once
// The engine's cache of downloaded asset bundles. Nothing here downloads bundles into it yet, so
// it only counts how often it was cleared. Main thread only; a fresh world resets the count.

namespace engine {

class Caching {
public:
    // True when the cache could be cleared (nothing is in use).
    static bool ClearCache();
    [[nodiscard]] static int clearCount();
};

} // namespace engine
