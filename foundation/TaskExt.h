#pragma once
// The way back to the main thread: remembers it (Init, called first thing at wake-up) and hands
// work or an awaiting coroutine to it through the main thread's synchronization context (the
// engine's main-thread queue, drained once per frame in posting order). Before Init no thread
// counts as the main thread.

#include "foundation/SwitchToMainThreadAwaitable.h"

#include <functional>
#include <thread>

namespace nolt {

class TaskExt {
public:
    static void Init();
    [[nodiscard]] static bool IsMainThread();
    // On the main thread runs the action before returning; elsewhere posts it and returns.
    static void RunOnMainScheduler(std::function<void()> action);
    [[nodiscard]] static SwitchToMainThreadAwaitable
    SwitchToMainThread(engine::CancellationToken cancellationToken = {});
    // Posts to the main thread's synchronization context.
    static void PostToMain(std::function<void()> action);
};

} // namespace nolt
