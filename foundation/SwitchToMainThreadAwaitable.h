#pragma once
// What TaskExt::SwitchToMainThread returns: awaiting it continues the awaiting coroutine on the
// main thread. On the main thread it continues at once; elsewhere the continuation is posted to
// the main thread and dropped if the token is cancelled before it runs there.

#include "engine/core/Cancellation.h"

#include <coroutine>
#include <functional>

namespace nolt {

class SwitchToMainThreadAwaitable {
public:
    class Awaiter {
    public:
        explicit Awaiter(engine::CancellationToken token) : token(std::move(token)) {}
        [[nodiscard]] bool IsCompleted() const;
        void OnCompleted(std::function<void()> continuation) const;
        void UnsafeOnCompleted(std::function<void()> continuation) const { OnCompleted(std::move(continuation)); }
        // Throws OperationCanceledException when cancellation was requested.
        void GetResult() const { token.ThrowIfCancellationRequested(); }

        bool await_ready() const { return IsCompleted(); }
        // A dropped continuation frees the coroutine's frame instead of leaking it.
        void await_suspend(std::coroutine_handle<> awaiting) const {
            post([awaiting] { awaiting.resume(); }, [awaiting] { awaiting.destroy(); });
        }
        void await_resume() const { GetResult(); }

    private:
        void post(std::function<void()> continuation, std::function<void()> dropped) const;
        engine::CancellationToken token;
    };

    explicit SwitchToMainThreadAwaitable(engine::CancellationToken token) : token(std::move(token)) {}
    [[nodiscard]] Awaiter GetAwaiter() const { return Awaiter(token); }
    Awaiter operator co_await() const { return GetAwaiter(); }

private:
    engine::CancellationToken token;
};

} // namespace nolt
