#pragma once
// A C++20 coroutine that is a Routine, so routines read top to bottom:
//     engine::Coroutine Blink() { co_yield engine::WaitForSeconds{0.1f}; co_yield nullptr; }
// `co_yield nullptr` waits for the next frame; yielding a Coroutine or RoutinePtr nests it. The body
// starts at the first MoveNext. An exception escaping the body is rethrown by that MoveNext.

#include "engine/core/Routine.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Coroutine final : public Routine {
public:
    struct promise_type {
        YieldValue current;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) noexcept {
            current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds wait) noexcept {
            current = wait;
            return {};
        }
        std::suspend_always yield_value(RoutinePtr nested) noexcept {
            current = std::move(nested);
            return {};
        }
        std::suspend_always yield_value(Coroutine&& nested) {
            current = RoutinePtr(std::make_shared<Coroutine>(std::move(nested)));
            return {};
        }
        std::suspend_always yield_value(AsyncOperationPtr operation) noexcept {
            current = std::move(operation);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine(Coroutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() override;

    bool MoveNext() override;
    [[nodiscard]] YieldValue Current() const override;

    // Hands the coroutine over as a shared routine.
    operator RoutinePtr() && { return std::make_shared<Coroutine>(std::move(*this)); }

private:
    explicit Coroutine(Handle h) : handle(h) {}
    Handle handle;
};

} // namespace engine
