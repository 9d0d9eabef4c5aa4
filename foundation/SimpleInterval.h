#pragma once
// Runs an action every frame or every interval of scaled or real time, optionally a fixed
// number of times, as one task of the task manager. Starting again stops the earlier round
// first; Kill (also run by the destructor) stops it, and a stopped round never runs the action
// again. Without an active task manager the timer reads as running but no round ever runs.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

namespace nolt {

class SimpleInterval {
public:
    explicit SimpleInterval(bool unscaled = false);
    ~SimpleInterval();
    SimpleInterval(const SimpleInterval&) = delete;
    SimpleInterval& operator=(const SimpleInterval&) = delete;

    void DoAction(float intervalTime, std::function<void()> runAction, bool doImmediately = false);
    // Stops by itself after `times` rounds; the immediate run is not counted.
    void DoActionWithTimes(float intervalTime, std::function<void()> runAction, bool doImmediately, int times);
    void DoUpdate(std::function<void()> runAction, bool doImmediately = false);
    // Applies from the next wait on.
    void ChangeInterval(float intervalTime);
    void Kill();

    [[nodiscard]] bool IsRunning() const { return state->IsRunning; }
    [[nodiscard]] std::int64_t coroutineId() const { return state->mCoroutineID; }

    // What the round routine shares with the timer, so it outlives neither.
    struct State {
        bool unscaled = false;
        float mIntervalTime = 0;
        std::function<void()> mRunAction;
        int mTimes = -1;
        int mExcutedTimes = 0;
        bool doUpdate = false;
        std::int64_t mCoroutineID = -1;
        bool IsRunning = false;
        // Each start and each Kill ends the rounds of the earlier start.
        std::uint64_t generation = 0;
    };

private:
    std::shared_ptr<State> state;
};

} // namespace nolt
