#include "foundation/ThreadLoopHandler.h"

#include "foundation/GuardedCall.h"
#include "foundation/ThreadRegister.h"

namespace nolt {

namespace {
// The loop handler whose thread this is; null on every other thread.
thread_local const ThreadLoopHandler* loopOf = nullptr;
} // namespace

ThreadLoopHandler::ThreadLoopHandler(Action handler, int sleepSpace)
    : action(std::move(handler)), sleepTime(sleepSpace) {
    registerSelf();
}

ThreadLoopHandler::~ThreadLoopHandler() {
    ThreadRegister<ThreadLoopHandler>::Remove(this);
    Stop();
    joinEnded();
}

void ThreadLoopHandler::registerSelf() {
    ThreadRegister<ThreadLoopHandler>::Add(this);
}

// A loop that stopped itself has ended, or ends after its current call; it is joined here.
void ThreadLoopHandler::joinEnded() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ThreadLoopHandler::Start() {
    if (m_running) {
        return;
    }
    registerSelf();
    {
        std::lock_guard guard(m_lock);
        if (m_running.exchange(true)) {
            return;
        }
        // Started again by its own action, or before a loop that stopped itself has ended:
        // that loop simply goes on.
        if (loopOf == this || m_loopAlive) {
            return;
        }
        m_loopAlive = true;
    }
    joinEnded();
    m_thread = std::thread([this] { loop(); });
}

void ThreadLoopHandler::SetParam(std::any obj) {
    std::lock_guard guard(m_lock);
    param = std::move(obj);
}

void ThreadLoopHandler::Stop() {
    {
        // Under the lock, so the worker cannot miss the wake-up between its check and its wait.
        std::lock_guard guard(m_lock);
        if (!m_running.exchange(false)) {
            return;
        }
    }
    // A thread cannot wait for itself: the loop ends once the current call returns.
    if (loopOf == this) {
        return;
    }
    m_wake.notify_all();
    joinEnded();
}

void ThreadLoopHandler::StopAll() {
    ThreadRegister<ThreadLoopHandler>::ForEachAndClear([](ThreadLoopHandler& handler) { handler.Stop(); });
}

void ThreadLoopHandler::loop() {
    loopOf = this;
    for (;;) {
        std::any current;
        {
            std::lock_guard guard(m_lock);
            // Decided under the lock, so a Start from another thread either sees this loop go
            // on or sees it gone and makes a new one.
            if (!m_running) {
                m_loopAlive = false;
                break;
            }
            current = param;
        }
        if (action) {
            GuardedCall([&] { action(current); }, "ThreadLoopHandler action:");
        }
        std::unique_lock guard(m_lock);
        m_wake.wait_for(guard, sleepTime, [this] { return !m_running; });
    }
    loopOf = nullptr;
}

} // namespace nolt
