#pragma once
// The engine's loading thread and its queue of asynchronous asset loads. Requests wait in a
// pending list until the next frame's main-thread queue drain, then move to the thread, which
// runs the highest priority first and hands every finished load back through the main-thread
// queue. A fresh world stops the thread and drops what has not started. Internal to assets.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AssetAsyncOperation;

class AssetLoadQueue {
public:
    static AssetLoadQueue& Instance();
    ~AssetLoadQueue();

    void Enqueue(std::shared_ptr<AssetAsyncOperation> operation);
    // Main thread: runs the operation here when it has not started, else waits for the thread.
    void Complete(const std::shared_ptr<AssetAsyncOperation>& operation);

private:
    enum class State { Pending, Queued, Running, Finished };
    struct Job {
        std::shared_ptr<AssetAsyncOperation> operation;
        State state = State::Pending;
    };

    AssetLoadQueue() = default;
    void flush();
    void workerLoop();
    std::shared_ptr<Job> takeNext();
    void stop();
    std::shared_ptr<Job> find(const AssetAsyncOperation* operation);

    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Job>> jobs;
    bool flushPosted = false;
    bool stopping = false;
    std::thread worker;
};

} // namespace engine
