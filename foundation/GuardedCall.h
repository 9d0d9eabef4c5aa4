#pragma once
// Runs a caller's callback so that whatever it throws is logged as one error line and goes no
// further: the caller's tables stay consistent whatever a callback does. Each callback gets its
// own guard, so one that throws never keeps the next from running. `where` names the callback
// in the line ("a progress callback of <path>"); empty leaves it out. Any thread.

#include "engine/app/Debug.h"
#include "foundation/Debuger.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace nolt {

template <class F> void GuardedCall(F&& call, std::string_view where = {}) {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& error) {
        if (where.empty()) {
            Debuger::Err(error.what(), engine::Debug::TypeName(error));
        } else {
            Debuger::Err(error.what(), engine::Debug::TypeName(error) + " in " + std::string(where));
        }
    } catch (...) {
        if (where.empty()) {
            Debuger::Err("callback threw a non-standard exception");
        } else {
            Debuger::Err("callback threw a non-standard exception in " + std::string(where));
        }
    }
}

} // namespace nolt
