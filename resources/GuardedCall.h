#pragma once
// Runs a caller's callback so that an exception it throws is logged as an error (message and
// exception type) and goes no further: the resource tables stay consistent whatever a
// requester does. Main thread.

#include "engine/app/Debug.h"
#include "foundation/Debuger.h"

#include <exception>
#include <utility>

namespace nolt {

template <class F> void GuardedCall(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& error) {
        Debuger::Err(error.what(), engine::Debug::TypeName(error));
    }
}

} // namespace nolt
