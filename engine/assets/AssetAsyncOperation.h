#pragma once
// A load that runs on the engine's loading thread and completes on a later frame. Requests
// made in one frame reach the loading thread together at the next frame, which takes them by
// priority (higher first, then in request order), so a priority set right after the request
// counts. isDone turns true on the main thread when the frame loop hands the result back;
// reading a result early (WaitForCompletion) finishes the load at once, on the calling thread
// when it has not started. Results are read on the main thread only.

#include "engine/core/Routine.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AssetLoadQueue;

class AssetAsyncOperation : public AsyncOperation, public std::enable_shared_from_this<AssetAsyncOperation> {
public:
    [[nodiscard]] bool isDone() const override { return published; }
    [[nodiscard]] int priority() const { return loadPriority.load(); }
    void SetPriority(int value) { loadPriority.store(value); }

    // Finishes the load now and hands its result back; nothing when it is done.
    void WaitForCompletion();
    // Runs once the operation is done, in completion order: at once when it already is.
    void OnCompleted(std::function<void()> callback);

protected:
    // Queues the operation; call once, after construction.
    void Start();
    // Marks the operation done at once, without the loading thread.
    void CompleteNow();
    // Loading thread, or the caller of WaitForCompletion; must not throw.
    virtual void run() = 0;
    // Main thread, once, after run: logging and linking that must not happen on the loader.
    virtual void publish() {}

private:
    friend class AssetLoadQueue;
    void finishOnMainThread();

    std::atomic<int> loadPriority{0};
    bool published = false;
    std::vector<std::function<void()>> completedCallbacks;
};

} // namespace engine
