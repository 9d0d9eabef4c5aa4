/*
 * Owns a coroutine frame through its handle and resumes it one step per MoveNext.
 */
#include "engine/core/Coroutine.h"

namespace engine {

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle) {
        handle.destroy();
    }
}

bool Coroutine::MoveNext() {
    if (!handle || handle.done()) {
        return false;
    }
    handle.resume();
    // Taking the error out means it is thrown once; the body is then done, so the next MoveNext
    // returns false.
    if (auto error = std::exchange(handle.promise().error, nullptr)) {
        std::rethrow_exception(error);
    }
    return !handle.done();
}

YieldValue Coroutine::Current() const {
    return handle ? handle.promise().current : YieldValue{};
}

} // namespace engine
