#pragma once
// An awaitable result that arrives later, and the source that completes it. A Task is a shared
// handle: copies see the same result. Awaiting on the main thread resumes on the main thread
// (through the main-thread queue when the task completes elsewhere); awaiting on another thread
// resumes on the completing thread. A Task is also the return type of eager coroutines:
//     engine::Task<int> Answer() { co_return 42; }
// Routines wait for one with `co_yield task.AsOperation();`. Thread-safe.

#include "engine/core/Cancellation.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Routine.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T> class TaskCompletionSource;

namespace detail {

template <class T> struct TaskValue {
    std::optional<T> value;
};
template <> struct TaskValue<void> {};

template <class T> class TaskState final : public AsyncOperation, public TaskValue<T> {
public:
    [[nodiscard]] bool isDone() const override {
        std::lock_guard guard(lock);
        return done;
    }

    // False when the task was already complete.
    template <class... V> bool Complete(std::exception_ptr failure, V&&... value) {
        std::vector<std::function<void()>> run;
        {
            std::lock_guard guard(lock);
            if (done) {
                return false;
            }
            if constexpr (!std::is_void_v<T>) {
                if (!failure) {
                    this->value.emplace(std::forward<V>(value)...);
                }
            }
            error = failure;
            done = true;
            run.swap(continuations);
        }
        for (auto& continuation : run) {
            continuation();
        }
        return true;
    }

    // Runs the continuation once complete: at once when it already is.
    void OnCompleted(std::function<void()> continuation) {
        {
            std::lock_guard guard(lock);
            if (!done) {
                continuations.push_back(std::move(continuation));
                return;
            }
        }
        continuation();
    }

    [[nodiscard]] std::exception_ptr Error() const {
        std::lock_guard guard(lock);
        return error;
    }

private:
    mutable std::mutex lock;
    bool done = false;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;
};

} // namespace detail

template <class T = void> class Task {
public:
    using State = detail::TaskState<T>;

    [[nodiscard]] bool IsCompleted() const { return state->isDone(); }
    [[nodiscard]] bool IsFaulted() const { return IsCompleted() && state->Error() != nullptr; }

    // The result of a completed task; rethrows its error. Throws std::logic_error when the task
    // is not complete yet (blocking the main thread would stop the frame loop).
    decltype(auto) Result() const {
        if (!IsCompleted()) {
            throw std::logic_error("Task.Result read before the task completed");
        }
        if (auto error = state->Error()) {
            std::rethrow_exception(error);
        }
        if constexpr (!std::is_void_v<T>) {
            return static_cast<const T&>(*state->value);
        }
    }

    // For routines: an operation that is done when the task is.
    [[nodiscard]] AsyncOperationPtr AsOperation() const { return state; }

    void ContinueWith(std::function<void(const Task&)> continuation) const {
        state->OnCompleted([task = *this, continuation = std::move(continuation)] { continuation(task); });
    }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiting) const {
        const bool onMain = MainThreadQueue::IsMainThread();
        state->OnCompleted([awaiting, onMain] {
            if (onMain && !MainThreadQueue::IsMainThread()) {
                MainThreadQueue::Instance().Post([awaiting] { awaiting.resume(); });
            } else {
                awaiting.resume();
            }
        });
    }
    decltype(auto) await_resume() const { return Result(); }

    struct promise_type;

private:
    friend class TaskCompletionSource<T>;
    Task() : state(std::make_shared<State>()) {}
    explicit Task(std::shared_ptr<State> s) : state(std::move(s)) {}
    std::shared_ptr<State> state;
};

template <class T> struct PromiseResult {
    std::shared_ptr<detail::TaskState<T>> state;
    template <class V> void return_value(V&& value) { state->Complete(nullptr, std::forward<V>(value)); }
};
template <> struct PromiseResult<void> {
    std::shared_ptr<detail::TaskState<void>> state;
    void return_void() { state->Complete(nullptr); }
};

template <class T> struct Task<T>::promise_type : PromiseResult<T> {
    promise_type() { this->state = std::make_shared<State>(); }
    Task get_return_object() { return Task(this->state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() { this->state->Complete(std::current_exception()); }
};

template <class T = void> class TaskCompletionSource {
public:
    [[nodiscard]] const Task<T>& task() const { return result; }

    template <class... V> bool TrySetResult(V&&... value) {
        return result.state->Complete(nullptr, std::forward<V>(value)...);
    }
    template <class... V> void SetResult(V&&... value) {
        if (!TrySetResult(std::forward<V>(value)...)) {
            throw std::logic_error("task already completed");
        }
    }
    bool TrySetException(std::exception_ptr error) { return result.state->Complete(std::move(error)); }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    Task<T> result;
};

} // namespace engine
