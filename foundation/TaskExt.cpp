/*
 * Compares the calling thread's id with the remembered one to choose between running work in place
 * and posting it to the main-thread queue. The awaiter makes the same choice, but also looks at
 * its cancellation token.
 */
#include "foundation/TaskExt.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

#include <atomic>

namespace nolt {

namespace {
// The default id belongs to no thread, like id 0 before Init.
std::atomic<std::thread::id> mainThreadId{};
// Registers the hook during static initialisation; the comma expression only supplies the bool.
// After a world reset the id is cleared, so Init must run again before any thread counts as main.
const bool resetRegistered = (engine::World::OnReset(&mainThreadId, [] { mainThreadId = std::thread::id{}; }), true);
} // namespace

void TaskExt::Init() {
    mainThreadId = std::this_thread::get_id();
}

bool TaskExt::IsMainThread() {
    return mainThreadId.load() == std::this_thread::get_id();
}

void TaskExt::RunOnMainScheduler(std::function<void()> action) {
    if (IsMainThread()) {
        action();
        return;
    }
    PostToMain(std::move(action));
}

SwitchToMainThreadAwaitable TaskExt::SwitchToMainThread(engine::CancellationToken cancellationToken) {
    return SwitchToMainThreadAwaitable(std::move(cancellationToken));
}

void TaskExt::PostToMain(std::function<void()> action) {
    engine::MainThreadQueue::Instance().Post(std::move(action));
}

bool SwitchToMainThreadAwaitable::Awaiter::IsCompleted() const {
    return TaskExt::IsMainThread();
}

void SwitchToMainThreadAwaitable::Awaiter::OnCompleted(std::function<void()> continuation) const {
    // No drop handler is passed, so a cancelled continuation is simply discarded.
    post(std::move(continuation), {});
}

void SwitchToMainThreadAwaitable::Awaiter::post(std::function<void()> continuation,
                                                std::function<void()> dropped) const {
    // A cancelled token skips the direct call even on the main thread; the queued lambda then
    // takes the dropped branch.
    if (TaskExt::IsMainThread() && !token.IsCancellationRequested()) {
        continuation();
        return;
    }
    // Captures copies, not this, because the lambda can run after the awaiter is gone.
    TaskExt::PostToMain([token = token, continuation = std::move(continuation), dropped = std::move(dropped)] {
        if (!token.IsCancellationRequested()) {
            continuation();
        } else if (dropped) {
            dropped();
        }
    });
}

} // namespace nolt
