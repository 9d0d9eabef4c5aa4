/*
 * Runs coroutines through the manager component and advances the world by explicit steps, so no
 * real waiting takes place. A started routine runs at once up to its first wait; later steps
 * resume it. Routines report their progress in a trace that the tests compare, while the error log
 * is captured separately. A task can be paused, resumed or stopped by the id it got at its start,
 * and its entry in the static Coroutines table shows whether the manager still keeps it.
 */
#include "foundation/NoltCoroutineManager.h"

#include "engine/app/Debug.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <stdexcept>

namespace {

using engine::Coroutine;
using nolt::NoltCoroutineManager;
using Trace = std::vector<std::string>;

class NoltCoroutineManagerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        owner = engine::GameObject::Create("launcher");
        manager = owner->AddComponent<NoltCoroutineManager>();
        errorLog.Listen({engine::LogType::Error});
    }
    // The table is keyed by the decimal text of the id, not by the number.
    [[nodiscard]] bool registered(std::int64_t id) const {
        return NoltCoroutineManager::Coroutines().contains(std::to_string(id));
    }

    engine::GameObject* owner = nullptr;
    NoltCoroutineManager* manager = nullptr;
    Trace trace;
    nolt::test::EngineLogCapture errorLog;
    // Refers to the list inside errorLog, so it follows new entries. Members are initialised in
    // the order of declaration, so errorLog has to stay above it.
    const Trace& errors = errorLog.Texts();
};

// Adds one tick inside startCoroutine and one for each later resume, so the size of the trace
// counts how often it ran.
Coroutine forever(Trace& trace) {
    for (;;) {
        trace.push_back("tick");
        co_yield nullptr;
    }
}

Coroutine finishesAtOnce(Trace& trace) {
    trace.push_back("child");
    co_return;
}

// Takes the child by value, because the routine outlives the call that created it and must own the
// child until it is handed over by co_yield.
Coroutine parentOf(Trace& trace, Coroutine child) {
    trace.push_back("parent");
    co_yield std::move(child);
    trace.push_back("parent again");
}

Coroutine failsAfterWaiting(Trace& trace) {
    trace.push_back("child");
    co_yield engine::WaitForSeconds{1.0f};
    throw std::runtime_error("broken child");
}

TEST_F(NoltCoroutineManagerTest, IdsCountFromOneAndAnInactiveManagerStartsNothing) {
    EXPECT_EQ(NoltCoroutineManager::Singleton(), manager);
    EXPECT_EQ(manager->startCoroutine(forever(trace)), 1);
    EXPECT_EQ(manager->startCoroutine(forever(trace)), 2);
    owner->SetActive(false);
    EXPECT_EQ(manager->startCoroutine(forever(trace)), -1);
    EXPECT_EQ(manager->delayedCall(1.0f, [] {}), -1);
    owner->SetActive(true);
    EXPECT_EQ(manager->startCoroutine(forever(trace)), 3) << "a refused start uses no id";
}

TEST_F(NoltCoroutineManagerTest, NestedRoutineThatFinishesAtOnceCostsNoFrame) {
    manager->startCoroutine(parentOf(trace, finishesAtOnce(trace)));
    // No step was made, so all three entries come from within startCoroutine.
    EXPECT_EQ(trace, (Trace{"parent", "child", "parent again"}));
}

TEST_F(NoltCoroutineManagerTest, NestedErrorIsLoggedOnceAndTheParentContinuesAfterOneMoreWait) {
    const auto id = manager->startCoroutine(parentOf(trace, failsAfterWaiting(trace)));
    // Ends the child's wait of one second, after which it throws. The parent then waits on the
    // same one-second wait again, so it goes on after the two half steps below and not at once.
    Step(1.0f);
    ASSERT_EQ(errors.size(), 1u);
    // Only the first line of the entry is compared, as more text can follow the message.
    EXPECT_EQ(errors[0].substr(0, errors[0].find('\n')), "broken child");
    EXPECT_EQ(trace.back(), "child");
    EXPECT_TRUE(registered(id)) << "the task keeps its entry while it waits on the failed wait";
    Step(0.5f);
    EXPECT_EQ(trace.back(), "child");
    Step(0.5f);
    EXPECT_EQ(trace.back(), "parent again");
    EXPECT_EQ(errors.size(), 1u);
    // The parent has finished its body; one more frame is allowed before its entry must be gone.
    Step();
    EXPECT_FALSE(registered(id));
}

TEST_F(NoltCoroutineManagerTest, UnknownIdsAreReportedByPauseAndResumeOnly) {
    manager->pauseCoroutine(999);
    manager->resumeCoroutine(999);
    manager->stopCoroutine(999);
    // One line comes from pausing and one from resuming; stopping an unknown id is silent.
    EXPECT_EQ(errors, (Trace{"coroutine: 999 is not exist!", "coroutine: 999 is not exist!"}));
}

TEST_F(NoltCoroutineManagerTest, PauseHoldsATaskUntilResumed) {
    const auto id = manager->startCoroutine(forever(trace));
    manager->pauseCoroutine(id);
    StepFrames(3);
    // The single entry is the tick from the start, so three frames passed without a resume.
    EXPECT_EQ(trace.size(), 1u);
    manager->resumeCoroutine(id);
    Step();
    EXPECT_EQ(trace.size(), 2u);
    manager->stopCoroutine(id);
    EXPECT_FALSE(registered(id));
    StepFrames(2);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(NoltCoroutineManagerTest, DelayedCallsRunAtTheirTime) {
    int negative = 0, zero = 0, scaled = 0, real = 0;
    manager->delayedCall(-1.0f, [&] { ++negative; });
    EXPECT_EQ(negative, 1) << "a negative delay calls inside delayedCall";
    manager->delayedCall(0.0f, [&] { ++zero; });
    manager->realTimeDelayCall(0.0f, [&] { ++zero; });
    EXPECT_EQ(zero, 0) << "a delay of 0 waits for the next frame";
    Step();
    EXPECT_EQ(zero, 2);

    engine::Time::SetTimeScale(0.0f);
    manager->delayedCall(0.5f, [&] { ++scaled; });
    // The extra argument is kept with the call and handed to the callback. Adding it up shows that
    // the callback ran once: a second run would make 14.
    manager->realTimeDelayCall(
        0.5f, std::function<void(const std::any&)>([&](const std::any& v) { real += std::any_cast<int>(v); }),
        std::any(7));
    // One second passes in real time but none in scaled time, so only the real-time call becomes
    // due.
    StepFrames(2, 0.5f);
    EXPECT_EQ(scaled, 0) << "scaled time stands still at time scale 0";
    EXPECT_EQ(real, 7);
}

TEST_F(NoltCoroutineManagerTest, StoppingADelayedCallCancelsIt) {
    bool called = false;
    const auto id = manager->delayedCall(1.0f, [&] { called = true; });
    manager->stopCoroutine(id);
    StepFrames(3, 1.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(registered(id));
}

TEST_F(NoltCoroutineManagerTest, DestroyingTheManagerStopsEveryTask) {
    // The trace is passed as a parameter because parameters are stored with the coroutine, while
    // captures belong to the lambda object and are lost with it.
    auto waiting = [](Trace& t) -> Coroutine {
        co_yield engine::WaitForSeconds{1.0f};
        t.push_back("resumed");
    };
    manager->startCoroutine(waiting(trace));
    manager->startCoroutine(forever(trace));
    engine::Object::Destroy(manager);
    // The table is empty right after Destroy, without a step in between.
    EXPECT_TRUE(NoltCoroutineManager::Coroutines().empty());
    StepFrames(3, 1.0f);
    // The only tick dates from the start of the endless routine; the waiting one had written
    // nothing yet and must not resume.
    EXPECT_EQ(trace, Trace{"tick"});
}

TEST_F(NoltCoroutineManagerTest, ANullRoutineGetsAnIdAndEndsAtOnce) {
    // A null routine still uses up an id, unlike a start refused by an inactive manager, but its
    // entry is gone when the call returns.
    const auto id = manager->startCoroutine(nullptr);
    EXPECT_EQ(id, 1);
    EXPECT_FALSE(registered(id));
}

} // namespace
