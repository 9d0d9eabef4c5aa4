#pragma once
// Runs a caller's callback so that whatever it throws is logged as one error line and goes no
// further: the caller's tables stay consistent whatever a callback does. Each callback gets its
// own guard, so one that throws never keeps the next from running. A context, when given, opens
// the error line (such as the event a handler served). Any thread.

#include "engine/app/Debug.h"
#include "foundation/Debuger.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace nolt {

template <class F> void GuardedCall(std::string_view context, F&& call) {
    const auto line = [context](std::string_view text) {
        return context.empty() ? std::string(text) : std::string(context) + " " + std::string(text);
    };
    try {
        std::forward<F>(call)();
    } catch (const std::exception& error) {
        Debuger::Err(line(error.what()), engine::Debug::TypeName(error));
    } catch (...) {
        Debuger::Err(line("callback threw a non-standard exception"));
    }
}

template <class F> void GuardedCall(F&& call) {
    GuardedCall(std::string_view(), std::forward<F>(call));
}

} // namespace nolt
