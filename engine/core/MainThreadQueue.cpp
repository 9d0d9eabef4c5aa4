/*
 * Collects work under a lock and runs it in batches through the engine's guarded call, so an item
 * that throws does not stop the ones after it.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::thread::id& mainThreadId() {
    // Set to whichever thread asks first, unless SetMainThread replaces it.
    static std::thread::id id = std::this_thread::get_id();
    return id;
}
} // namespace

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard guard(lock);
    pending.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard guard(lock);
        // Taking the whole batch lets the lock go before any work runs; work that posts again
        // would otherwise deadlock.
        batch.swap(pending);
    }
    for (auto& work : batch) {
        Engine::Instance().RunGuarded("main-thread queue", work);
    }
    return batch.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard guard(lock);
    pending.clear();
}

void MainThreadQueue::SetMainThread(std::thread::id id) {
    mainThreadId() = id;
}

bool MainThreadQueue::IsMainThread() {
    return std::this_thread::get_id() == mainThreadId();
}

} // namespace engine
