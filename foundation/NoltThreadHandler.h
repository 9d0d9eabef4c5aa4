#pragma once
// A worker thread that runs queued work items one at a time, with a fixed pause after each
// pass. PushHandler may be called from any thread; items run on the worker, without locks
// held, and must not touch scene objects. Stop runs what is still queued on the stopping
// thread, so no item is lost. An item that throws is logged and the worker goes on. An item may
// stop (and start again) its own handler: the worker then runs the rest itself and ends.

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace nolt {

class NoltThreadHandler {
public:
    using Action = std::function<void(const std::any&)>;
    struct Handler {
        Action action;
        std::any param;
    };

    explicit NoltThreadHandler(int sleepSpace);
    ~NoltThreadHandler();
    NoltThreadHandler(const NoltThreadHandler&) = delete;
    NoltThreadHandler& operator=(const NoltThreadHandler&) = delete;

    void Start(std::int64_t freeAutoStopTimeout);
    void PushHandler(Action action, std::any param = {});
    void Stop();
    [[nodiscard]] bool IsRunning() const { return m_running; }
    // No item in the worker's own queue and none running; items pushed since its last pass
    // still wait in the add-queue and do not count.
    [[nodiscard]] bool IsFree() const { return m_ownCount == 0 && !m_doing; }

    // Stops every registered running handler, empties the register, then stops every loop handler.
    static void StopAll();

private:
    void loop();
    void moveAdded();
    void runLeftovers();
    void runItem(Handler& item);
    void registerSelf();
    void joinEnded();

    const std::chrono::milliseconds sleepTime;
    std::thread m_thread;
    std::mutex m_addLock;
    std::condition_variable m_wake;
    std::deque<Handler> m_addQueue;
    std::deque<Handler> m_queue;
    std::atomic<std::size_t> m_ownCount{0};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_doing{false};
    // Set by Stop when an item on the worker stops its own handler; the worker's own.
    bool m_stoppedOnWorker = false;
    // A worker thread is in its loop; under m_addLock.
    bool m_workerAlive = false;
    // Stored for callers (under m_addLock); the handler never stops itself when idle.
    std::int64_t m_freeAutoStopTimeout = 0;
};

} // namespace nolt
