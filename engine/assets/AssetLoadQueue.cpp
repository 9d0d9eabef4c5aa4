/*
 * Moves load operations from callers to one worker thread and back, with a single lock guarding
 * the job list and both flags. Enqueue adds a Pending job, flush makes it Queued and starts the
 * worker if none is there, and the worker marks it Running, runs it unlocked and posts its finish
 * to the main-thread queue. Complete can take a job out of that path early.
 */
#include "engine/assets/AssetLoadQueue.h"

#include "engine/assets/AssetAsyncOperation.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

#include <algorithm>
#include <utility>

namespace engine {

AssetLoadQueue& AssetLoadQueue::Instance() {
    // The loading thread posts to the main-thread queue until it stops, so that queue must
    // be made first and destroyed last.
    (void)MainThreadQueue::Instance();
    static AssetLoadQueue queue;
    // The call sits in a static's initializer, so the reset hook is registered once however often
    // Instance is called.
    static const bool registered = (World::OnReset(&queue, [] { queue.stop(); }), true);
    (void)registered;
    return queue;
}

AssetLoadQueue::~AssetLoadQueue() {
    stop();
}

void AssetLoadQueue::Enqueue(std::shared_ptr<AssetAsyncOperation> operation) {
    bool postFlush = false;
    {
        std::lock_guard guard(lock);
        jobs.push_back(std::make_shared<Job>(Job{std::move(operation), State::Pending}));
        // Only the first Enqueue since the last flush or stop sees false here, so a burst of
        // requests shares one posted flush.
        postFlush = !std::exchange(flushPosted, true);
    }
    if (postFlush) {
        MainThreadQueue::Instance().Post([this] { flush(); });
    }
}

void AssetLoadQueue::flush() {
    std::lock_guard guard(lock);
    flushPosted = false;
    bool any = false;
    for (auto& job : jobs) {
        if (job->state == State::Pending) {
            job->state = State::Queued;
            any = true;
        }
    }
    if (!any) {
        return;
    }
    if (!worker.joinable()) {
        stopping = false;
        worker = std::thread([this] { workerLoop(); });
    }
    changed.notify_all();
}

std::shared_ptr<AssetLoadQueue::Job> AssetLoadQueue::takeNext() {
    std::shared_ptr<Job> best;
    for (const auto& job : jobs) {
        // The strict comparison keeps the earliest job on a tie: priorities 0, 5, 5 pick the
        // second.
        if (job->state == State::Queued && (!best || job->operation->priority() > best->operation->priority())) {
            best = job;
        }
    }
    if (best) {
        best->state = State::Running;
    }
    return best;
}

void AssetLoadQueue::workerLoop() {
    std::unique_lock guard(lock);
    while (true) {
        std::shared_ptr<Job> job;
        // Once stopping is set, takeNext is not called, so no further job is started and the
        // thread returns.
        changed.wait(guard, [&] { return stopping || (job = takeNext()) != nullptr; });
        if (stopping && !job) {
            return;
        }
        guard.unlock();
        job->operation->run();
        guard.lock();
        job->state = State::Finished;
        std::erase(jobs, job);
        changed.notify_all();
        MainThreadQueue::Instance().Post([operation = job->operation] { operation->finishOnMainThread(); });
    }
}

std::shared_ptr<AssetLoadQueue::Job> AssetLoadQueue::find(const AssetAsyncOperation* operation) {
    for (const auto& job : jobs) {
        if (job->operation.get() == operation) {
            return job;
        }
    }
    return nullptr;
}

void AssetLoadQueue::Complete(const std::shared_ptr<AssetAsyncOperation>& operation) {
    std::unique_lock guard(lock);
    const auto job = find(operation.get());
    // Erasing the job under the lock keeps the worker from taking it as well, so it runs here
    // alone.
    if (job && (job->state == State::Pending || job->state == State::Queued)) {
        std::erase(jobs, job);
        guard.unlock();
        operation->run();
    } else if (job) {
        // The held shared_ptr keeps the job readable after the worker erases it from the list.
        changed.wait(guard, [&] { return job->state == State::Finished; });
        guard.unlock();
    } else {
        guard.unlock();
    }
    operation->finishOnMainThread();
}

void AssetLoadQueue::stop() {
    {
        std::lock_guard guard(lock);
        stopping = true;
        std::erase_if(jobs, [](const auto& job) { return job->state != State::Running; });
        flushPosted = false;
        changed.notify_all();
    }
    // The join happens without the lock, because the worker needs it to finish a running job.
    if (worker.joinable()) {
        worker.join();
    }
    std::lock_guard guard(lock);
    jobs.clear();
    stopping = false;
}

} // namespace engine
