#include "foundation/ThreadLoopHandler.h"

#include "foundation/Debuger.h"
#include "foundation/ThreadRegister.h"

namespace nolt {

ThreadLoopHandler::ThreadLoopHandler(Action handler, int sleepSpace)
    : action(std::move(handler)), sleepTime(sleepSpace) {
    registerSelf();
}

ThreadLoopHandler::~ThreadLoopHandler() {
    ThreadRegister<ThreadLoopHandler>::Remove(this);
    Stop();
}

void ThreadLoopHandler::registerSelf() {
    ThreadRegister<ThreadLoopHandler>::Add(this);
}

void ThreadLoopHandler::Start() {
    if (m_running) {
        return;
    }
    m_running = true;
    registerSelf();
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
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ThreadLoopHandler::StopAll() {
    ThreadRegister<ThreadLoopHandler>::ForEachAndClear([](ThreadLoopHandler& handler) { handler.Stop(); });
}

void ThreadLoopHandler::loop() {
    while (m_running) {
        std::any current;
        {
            std::lock_guard guard(m_lock);
            current = param;
        }
        if (action) {
            try {
                action(current);
            } catch (const std::exception& e) {
                Debuger::Err(std::string("ThreadLoopHandler action failed: ") + e.what());
            } catch (...) {
                Debuger::Err("ThreadLoopHandler action failed with an unknown error");
            }
        }
        std::unique_lock guard(m_lock);
        m_wake.wait_for(guard, sleepTime, [this] { return !m_running; });
    }
}

} // namespace nolt
