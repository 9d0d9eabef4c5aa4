/*
 * Carries a load from its queueing to the main-thread step that publishes the result and runs the
 * callbacks. The published flag decides whether a callback waits or runs at once.
 */
#include "engine/assets/AssetAsyncOperation.h"

#include "engine/assets/AssetLoadQueue.h"

#include <utility>

namespace engine {

void AssetAsyncOperation::Start() {
    // shared_from_this needs an owning shared_ptr, so this cannot be called from a constructor.
    AssetLoadQueue::Instance().Enqueue(shared_from_this());
}

void AssetAsyncOperation::CompleteNow() {
    published = true;
}

void AssetAsyncOperation::OnCompleted(std::function<void()> callback) {
    if (published) {
        callback();
    } else {
        completedCallbacks.push_back(std::move(callback));
    }
}

void AssetAsyncOperation::WaitForCompletion() {
    if (published) {
        return;
    }
    AssetLoadQueue::Instance().Complete(shared_from_this());
}

void AssetAsyncOperation::finishOnMainThread() {
    if (published) {
        return;
    }
    // Set first, so a callback added during publish or by another callback runs at once and the
    // list is not changed while it is walked.
    published = true;
    publish();
    for (auto& callback : std::exchange(completedCallbacks, {})) {
        callback();
    }
}

} // namespace engine
