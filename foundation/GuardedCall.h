#pragma once
// Runs a caller's callback so that whatever it throws is logged as one error line and goes no
// further: the caller's tables stay consistent whatever a callback does. Each callback gets its
// own guard, so one that throws never keeps the next from running. Any thread.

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
    } catch (...) {
        Debuger::Err("callback threw a non-standard exception");
    }
}

} // namespace nolt
