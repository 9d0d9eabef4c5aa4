/*
 * Repeats an action from a coroutine that shares its state with the timer. Every start raises the
 * generation and gives the new number to its round, and a round that wakes to a different number
 * ends without running the action. Starts and kills also stop the task in the manager.
 */
#include "foundation/SimpleInterval.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "foundation/NoltCoroutineManager.h"

namespace nolt {

namespace {

void stopTask(SimpleInterval::State& s) {
    if (auto* manager = NoltCoroutineManager::Singleton(); manager && s.mCoroutineID >= 0) {
        manager->stopCoroutine(s.mCoroutineID);
    }
}

void kill(SimpleInterval::State& s) {
    // A repeated Kill, such as the destructor's after an explicit one, ends here and leaves the
    // state as it is.
    if (!s.IsRunning) {
        return;
    }
    s.doUpdate = false;
    s.mIntervalTime = 0;
    s.mRunAction = nullptr;
    s.IsRunning = false;
    s.mTimes = -1;
    s.mExcutedTimes = 0;
    ++s.generation;
    stopTask(s);
}

// The shared pointer is taken by value, so the coroutine's frame keeps the state alive even after
// the timer is destroyed.
engine::Coroutine round(std::shared_ptr<SimpleInterval::State> s, std::uint64_t generation) {
    for (;;) {
        if (s->doUpdate) {
            co_yield nullptr;
        } else if (s->unscaled) {
            co_yield engine::WaitRealtime(s->mIntervalTime);
        } else {
            co_yield engine::WaitForSeconds{s->mIntervalTime};
        }
        if (s->generation != generation) {
            co_return;
        }
        // A copy: the action may kill or restart its own timer.
        if (auto action = s->mRunAction) {
            action();
        }
        // Checked again because the action may have killed or restarted the timer; going on would
        // count this run against the newer start.
        if (s->generation != generation) {
            co_return;
        }
        // Only a positive mTimes limits the rounds: from a count of 0, a limit of 3 passes at 1
        // and 2 and kills at 3.
        if (s->mTimes > 0 && ++s->mExcutedTimes >= s->mTimes) {
            kill(*s);
            co_return;
        }
    }
}

} // namespace

SimpleInterval::SimpleInterval(bool unscaled) : state(std::make_shared<State>()) {
    state->unscaled = unscaled;
}

SimpleInterval::~SimpleInterval() {
    // Needed because the round holds its own reference to the state and would otherwise outlive
    // the timer.
    Kill();
}

void SimpleInterval::DoAction(float intervalTime, std::function<void()> runAction, bool doImmediately) {
    State& s = *state;
    if (s.IsRunning) {
        stopTask(s);
    }
    s.mIntervalTime = intervalTime;
    s.mRunAction = std::move(runAction);
    if (s.mRunAction && doImmediately) {
        // Called through a copy, since a restart from inside the action replaces mRunAction while
        // it is still executing.
        auto action = s.mRunAction;
        action();
    }
    s.IsRunning = true;
    const std::uint64_t generation = ++s.generation;
    auto* manager = NoltCoroutineManager::Singleton();
    s.mCoroutineID = manager ? manager->startCoroutine(round(state, generation)) : -1;
}

void SimpleInterval::DoActionWithTimes(float intervalTime, std::function<void()> runAction, bool doImmediately,
                                       int times) {
    state->mTimes = times;
    DoAction(intervalTime, std::move(runAction), doImmediately);
}

void SimpleInterval::DoUpdate(std::function<void()> runAction, bool doImmediately) {
    state->doUpdate = true;
    // The frame time is only stored: with doUpdate set, the round waits by frame and does not read
    // the interval.
    DoAction(engine::Time::deltaTime(), std::move(runAction), doImmediately);
}

void SimpleInterval::ChangeInterval(float intervalTime) {
    state->mIntervalTime = intervalTime;
}

void SimpleInterval::Kill() {
    kill(*state);
}

} // namespace nolt
