/*
 * Drives a repeating timer frame by frame and counts how often its action runs, covering limited
 * and unlimited rounds, interval changes, kills, restarts and unscaled time. Timers depend on a
 * coroutine manager, which the fixture puts on an object before any timer starts; the last test
 * switches that object off. The boolean passed at the start asks for one immediate run on top of
 * the timed ones. Time moves only when a test steps frames, so the expected counts are exact.
 */
#include "foundation/SimpleInterval.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/NoltCoroutineManager.h"
#include "tests/support/FreshWorld.h"

#include <memory>

namespace {

using nolt::SimpleInterval;

class SimpleIntervalTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        owner = engine::GameObject::Create("launcher");
        owner->AddComponent<nolt::NoltCoroutineManager>();
    }
    // Steps in quarters of a second, which add up without rounding.
    void run(float seconds) { StepFrames(static_cast<int>(seconds * 4), 0.25f); }

    engine::GameObject* owner = nullptr;
    int runs = 0;
    // Shared by most tests as the action; it captures the fixture, so runs adds up over every
    // timer given it within one test.
    std::function<void()> count = [this] { ++runs; };
};

TEST_F(SimpleIntervalTest, WithTimesItRunsThatManyRoundsAfterTheUncountedImmediateRun) {
    SimpleInterval timer;
    timer.DoActionWithTimes(1, count, true, 3);
    EXPECT_EQ(runs, 1) << "the immediate run";
    run(0.75f);
    EXPECT_EQ(runs, 1);
    run(0.25f);
    EXPECT_EQ(runs, 2);
    // Rounds two and three fall at 2 s and 3 s, which makes three counted rounds plus the
    // immediate one: four runs.
    run(2);
    EXPECT_EQ(runs, 4);
    EXPECT_FALSE(timer.IsRunning()) << "it stopped by itself";
    run(3);
    EXPECT_EQ(runs, 4);
}

TEST_F(SimpleIntervalTest, AChangedIntervalAppliesFromTheNextWait) {
    SimpleInterval timer;
    // No immediate run here: the first comes at 2 s and sets the interval to 5 from inside the
    // action, so the next is due at 7 s.
    timer.DoAction(2, [&] {
        if (++runs == 1) {
            timer.ChangeInterval(5);
        }
    });
    run(2);
    ASSERT_EQ(runs, 1);
    run(4.75f);
    EXPECT_EQ(runs, 1);
    run(0.25f);
    EXPECT_EQ(runs, 2);
    // This call comes in the middle of the wait from 7 s to 12 s. That wait still ends at 12 s,
    // and the new interval first shows in the run at 13 s.
    timer.ChangeInterval(1);
    run(5);
    EXPECT_EQ(runs, 3) << "the wait under way keeps its length";
    run(1);
    EXPECT_EQ(runs, 4);
}

TEST_F(SimpleIntervalTest, KillStopsTheRoundsAndAKilledTimerStartsUnlimitedAgain) {
    SimpleInterval timer;
    timer.Kill();
    EXPECT_FALSE(timer.IsRunning()) << "killing a stopped timer does nothing";
    timer.DoActionWithTimes(1, count, false, 2);
    run(1);
    // Killed with one of the two rounds left. If that count survived, the unlimited timer below
    // would stop early instead of adding five runs.
    timer.Kill();
    EXPECT_FALSE(timer.IsRunning());
    run(3);
    EXPECT_EQ(runs, 1);
    timer.DoAction(1, count, false);
    run(5);
    EXPECT_EQ(runs, 6) << "no count left from before the kill";
    EXPECT_TRUE(timer.IsRunning());
}

TEST_F(SimpleIntervalTest, StartingARunningTimerAgainStopsTheEarlierRound) {
    SimpleInterval timer;
    timer.DoAction(1, count, false);
    run(0.5f);
    timer.DoAction(1, count, false);
    // The cast in run cuts 0.6 * 4 = 2.4 to 2 frames, so this is 0.5 s: one second after the first
    // start, half a second after the second.
    run(0.6f);
    EXPECT_EQ(runs, 0) << "the first round's wait ended but it no longer runs";
    run(0.5f);
    EXPECT_EQ(runs, 1);
}

TEST_F(SimpleIntervalTest, UnscaledTimersKeepPaceWhileTheGameIsPaused) {
    SimpleInterval scaled;
    SimpleInterval unscaled(true);
    int realRuns = 0;
    scaled.DoAction(1, count, false);
    unscaled.DoAction(
        1, [&realRuns] { ++realRuns; }, false);
    engine::Time::SetTimeScale(0);
    run(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(realRuns, 3);
}

TEST_F(SimpleIntervalTest, EveryFrameModeRunsOncePerFrame) {
    SimpleInterval timer;
    timer.DoUpdate(count, true);
    // Five stepped frames and the immediate run make six.
    StepFrames(5);
    EXPECT_EQ(runs, 6);
}

TEST_F(SimpleIntervalTest, AnActionMayKillOrDestroyItsOwnTimer) {
    auto timer = std::make_unique<SimpleInterval>();
    timer->DoAction(1, [&] {
        ++runs;
        // Destroys the timer while it is still calling this action. Three intervals pass in the
        // run below, yet the action runs once.
        timer.reset();
    });
    run(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(SimpleIntervalTest, WithTheTaskManagerInactiveItReadsAsRunningButNeverRuns) {
    owner->SetActive(false);
    SimpleInterval timer;
    timer.DoAction(1, count, false);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.coroutineId(), -1);
    // Switching the manager back on does not revive the timer: the start was refused with id -1
    // and is not tried again, although IsRunning said true.
    owner->SetActive(true);
    run(3);
    EXPECT_EQ(runs, 0);
}

} // namespace
