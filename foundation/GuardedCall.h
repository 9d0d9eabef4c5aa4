#pragma once
// Runs a caller's callback so that whatever it throws is logged as one error line and goes no
// further: the caller's tables stay consistent whatever a callback does. Each callback gets its
// own guard, so one that throws never keeps the next from running. `where`, when given, opens the
// line and names the callback ("evtId=-1000", "completion callback of <path>:"). Any thread.

#include "engine/app/Debug.h"
#include "foundation/Debuger.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace nolt {

template <class F> void GuardedCall(F&& call, std::string_view where = {}) {
    const auto line = [where](std::string_view text) {
        return where.empty() ? std::string(text) : std::string(where) + " " + std::string(text);
    };
    try {
        std::forward<F>(call)();
    } catch (const std::exception& error) {
        Debuger::Err(line(error.what()), engine::Debug::TypeName(error));
    } catch (...) {
        Debuger::Err(line("callback threw a non-standard exception"));
    }
}

} // namespace nolt
