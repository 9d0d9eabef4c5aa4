#include "foundation/NoltThreadHandler.h"

#include "foundation/Debuger.h"
#include "foundation/ThreadLoopHandler.h"
#include "foundation/ThreadRegister.h"

namespace nolt {

NoltThreadHandler::NoltThreadHandler(int sleepSpace) : sleepTime(sleepSpace) {
    registerSelf();
}

NoltThreadHandler::~NoltThreadHandler() {
    ThreadRegister<NoltThreadHandler>::Remove(this);
    Stop();
}

void NoltThreadHandler::registerSelf() {
    ThreadRegister<NoltThreadHandler>::Add(this);
}

void NoltThreadHandler::Start(std::int64_t freeAutoStopTimeout) {
    if (m_running) {
        return;
    }
    m_freeAutoStopTimeout = freeAutoStopTimeout;
    m_running = true;
    registerSelf();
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
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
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

void NoltThreadHandler::StopAll() {
    ThreadRegister<NoltThreadHandler>::ForEachAndClear([](NoltThreadHandler& handler) { handler.Stop(); });
    ThreadLoopHandler::StopAll();
}

void NoltThreadHandler::loop() {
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
        // The pause ends early only when the handler is stopped.
        std::unique_lock guard(m_addLock);
        m_wake.wait_for(guard, sleepTime, [this] { return !m_running; });
    }
}

void NoltThreadHandler::moveAdded() {
    std::lock_guard guard(m_addLock);
    while (!m_addQueue.empty()) {
        m_queue.push_back(std::move(m_addQueue.front()));
        m_addQueue.pop_front();
    }
    m_ownCount = m_queue.size();
}

void NoltThreadHandler::runItem(Handler& item) {
    try {
        item.action(item.param);
    } catch (const std::exception& e) {
        Debuger::Err(std::string("NoltThreadHandler work item failed: ") + e.what());
    } catch (...) {
        Debuger::Err("NoltThreadHandler work item failed with an unknown error");
    }
}

} // namespace nolt
