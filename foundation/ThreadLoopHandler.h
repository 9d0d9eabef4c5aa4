#pragma once
// A thread that calls one action again and again, with a pause after each call, passing the
// current parameter (changeable from any thread). An action that throws is logged and the
// loop goes on. An action may stop (and start again) its own loop: the thread then ends after
// that call.

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace nolt {

class ThreadLoopHandler {
public:
    using Action = std::function<void(const std::any&)>;

    ThreadLoopHandler(Action handler, int sleepSpace);
    ~ThreadLoopHandler();
    ThreadLoopHandler(const ThreadLoopHandler&) = delete;
    ThreadLoopHandler& operator=(const ThreadLoopHandler&) = delete;

    void Start();
    void SetParam(std::any obj);
    [[nodiscard]] bool IsRunning() const { return m_running; }
    void Stop();

    // Stops every registered loop handler and empties the register.
    static void StopAll();

private:
    void loop();
    void registerSelf();
    void joinEnded();

    const Action action;
    const std::chrono::milliseconds sleepTime;
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::any param;
    std::atomic<bool> m_running{false};
    // The thread is in its loop; under m_lock.
    bool m_loopAlive = false;
};

} // namespace nolt
