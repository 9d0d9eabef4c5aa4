#include "foundation/NoltThreadHandler.h"

#include "foundation/GuardedCall.h"
#include "foundation/ThreadLoopHandler.h"
#include "foundation/ThreadRegister.h"

namespace nolt {

namespace {
// The handler whose worker runs on this thread; null on every other thread.
thread_local const NoltThreadHandler* workerOf = nullptr;
} // namespace

NoltThreadHandler::NoltThreadHandler(int sleepSpace) : sleepTime(sleepSpace) {
    registerSelf();
}

NoltThreadHandler::~NoltThreadHandler() {
    ThreadRegister<NoltThreadHandler>::Remove(this);
    Stop();
    joinEnded();
}

void NoltThreadHandler::registerSelf() {
    ThreadRegister<NoltThreadHandler>::Add(this);
}

// A worker that stopped itself has ended, or ends after its last items; it is joined here.
void NoltThreadHandler::joinEnded() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void NoltThreadHandler::Start(std::int64_t freeAutoStopTimeout) {
    if (m_running) {
        return;
    }
    registerSelf();
    {
        std::lock_guard guard(m_addLock);
        if (m_running.exchange(true)) {
            return;
        }
        m_freeAutoStopTimeout = freeAutoStopTimeout;
        // Started again from its own worker, or while a worker that stopped itself is still
        // running what was left: that worker simply goes on.
        if (workerOf == this) {
            m_stoppedOnWorker = false;
            return;
        }
        if (m_workerAlive) {
            return;
        }
        m_workerAlive = true;
    }
    joinEnded();
    m_thread = std::thread([this] { loop(); });
}

void NoltThreadHandler::PushHandler(Action action, std::any param) {
    if (!action) {
        return;
    }
    std::lock_guard guard(m_addLock);
    m_addQueue.push_back({std::move(action), std::move(param)});
}

void NoltThreadHandler::Stop() {
    {
        // Under the lock, so the worker cannot miss the wake-up between its check and its wait.
        std::lock_guard guard(m_addLock);
        if (!m_running.exchange(false)) {
            return;
        }
    }
    // A thread cannot wait for itself: the worker runs what is left once the current item returns.
    if (workerOf == this) {
        m_stoppedOnWorker = true;
        return;
    }
    m_wake.notify_all();
    joinEnded();
    runLeftovers();
}

void NoltThreadHandler::StopAll() {
    ThreadRegister<NoltThreadHandler>::ForEachAndClear([](NoltThreadHandler& handler) { handler.Stop(); });
    ThreadLoopHandler::StopAll();
}

void NoltThreadHandler::loop() {
    workerOf = this;
    for (;;) {
        while (m_running) {
            moveAdded();
            if (!m_queue.empty()) {
                m_doing = true;
                Handler item = std::move(m_queue.front());
                m_queue.pop_front();
                m_ownCount = m_queue.size();
                runItem(item);
                m_doing = false;
            }
            if (!m_running) {
                break;
            }
            // The pause ends early only when the handler is stopped.
            std::unique_lock guard(m_addLock);
            m_wake.wait_for(guard, sleepTime, [this] { return !m_running; });
        }
        if (m_stoppedOnWorker) {
            m_stoppedOnWorker = false;
            runLeftovers();
            continue;
        }
        // Decided under the lock, so a Start from another thread either sees this worker go on
        // or sees it gone and makes a new one.
        std::lock_guard guard(m_addLock);
        if (!m_running) {
            m_workerAlive = false;
            break;
        }
    }
    workerOf = nullptr;
}

void NoltThreadHandler::moveAdded() {
    std::lock_guard guard(m_addLock);
    while (!m_addQueue.empty()) {
        m_queue.push_back(std::move(m_addQueue.front()));
        m_addQueue.pop_front();
    }
    m_ownCount = m_queue.size();
}

// The worker's own queue first, then the add-queue, in order.
void NoltThreadHandler::runLeftovers() {
    m_doing = true;
    while (!m_queue.empty()) {
        Handler item = std::move(m_queue.front());
        m_queue.pop_front();
        runItem(item);
    }
    m_ownCount = 0;
    std::deque<Handler> added;
    {
        std::lock_guard guard(m_addLock);
        added.swap(m_addQueue);
    }
    for (auto& item : added) {
        runItem(item);
    }
    m_doing = false;
}

void NoltThreadHandler::runItem(Handler& item) {
    GuardedCall([&] { item.action(item.param); }, "NoltThreadHandler work item:");
}

} // namespace nolt
