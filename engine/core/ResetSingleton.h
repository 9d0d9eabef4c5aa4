#pragma once
// The process-wide instance of T: made on first use, dropped by a fresh world (World::Reset)
// and made again on the next use. Main thread only, like the singletons that use it.

#include "engine/core/World.h"

#include <memory>

namespace engine {

template <class T> T& ResetSingleton() {
    static std::unique_ptr<T> instance;
    static const bool registered = (World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance) {
        instance = std::make_unique<T>();
    }
    return *instance;
}

} // namespace engine
