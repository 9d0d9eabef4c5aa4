#pragma once
// The process-wide instance of T: made on first use, dropped by a fresh world (World::Reset)
// and made again on the next use. Main thread only, like the singletons that use it.
// ResetState<T> is the same for a class's state that must never be absent: one static T, set
// back to T{} whole by a fresh world, so a new field cannot miss its reset. Main thread only too.
// ResetLockedState<Fields> is that for state other threads read under its lock: a fresh world
// takes the lock and sets the fields back to Fields{}.

#include "engine/core/World.h"

#include <memory>
#include <mutex>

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

template <class T> T& ResetState() {
    static T state;
    static const bool registered = (World::OnReset(&state, [] { state = T{}; }), true);
    (void)registered;
    return state;
}

template <class Fields> struct Locked : Fields {
    std::mutex lock;
};

template <class Fields> Locked<Fields>& ResetLockedState() {
    static Locked<Fields> state;
    static const bool registered = (World::OnReset(&state,
                                                   [] {
                                                       std::lock_guard guard(state.lock);
                                                       static_cast<Fields&>(state) = Fields{};
                                                   }),
                                    true);
    (void)registered;
    return state;
}

} // namespace engine
