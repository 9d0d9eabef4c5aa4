#pragma once
// Work handed to the main thread from anywhere. Post is thread-safe; the frame loop drains the
// queue once per frame, in posting order. Work posted while draining runs in the next frame.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& Instance();

    void Post(std::function<void()> work);
    // Runs what was posted before the call; returns how many items ran.
    std::size_t Drain();
    void Clear();

    // The thread that created the engine.
    static void SetMainThread(std::thread::id id);
    [[nodiscard]] static bool IsMainThread();

private:
    std::mutex lock;
    std::vector<std::function<void()>> pending;
};

} // namespace engine
