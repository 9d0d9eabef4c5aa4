#include "engine/app/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Coroutine;

class RoutineSchedulerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        owner = engine::GameObject::Create("owner")->AddComponent<engine::Behaviour>();
        exceptionLog.Listen({engine::LogType::Exception});
    }
    engine::Behaviour* owner = nullptr;
    std::vector<std::string> trace;
    nolt::test::EngineLogCapture exceptionLog;
    const std::vector<std::string>& errors = exceptionLog.Texts();
};

Coroutine child(std::vector<std::string>& trace) {
    trace.push_back("child");
    co_return;
}

Coroutine parent(std::vector<std::string>& trace) {
    trace.push_back("first");
    co_yield nullptr;
    trace.push_back("second");
    co_yield child(trace);
    trace.push_back("after child");
    co_yield engine::WaitForSeconds{1.0f};
    trace.push_back("after wait");
}

TEST_F(RoutineSchedulerTest, FirstStepRunsInsideStartAndNestedRoutinesCostNoFrame) {
    owner->StartCoroutine(parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "child", "after child"}));
    Step(0.5f);
    EXPECT_EQ(trace.back(), "after child");
    Step(0.5f);
    EXPECT_EQ(trace.back(), "after wait");
}

TEST_F(RoutineSchedulerTest, ScaledWaitFollowsTimeScaleAndRealtimeWaitDoesNot) {
    auto scaled = [](std::vector<std::string>& t) -> Coroutine {
        co_yield engine::WaitForSeconds{1.0f};
        t.push_back("scaled");
    };
    auto real = [](std::vector<std::string>& t) -> Coroutine {
        co_yield engine::WaitRealtime(1.0f);
        t.push_back("real");
    };
    engine::Time::SetTimeScale(0.0f);
    owner->StartCoroutine(scaled(trace));
    owner->StartCoroutine(real(trace));
    StepFrames(3, 0.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineSchedulerTest, ErrorEndsTheRoutineAndReachesTheEngineLog) {
    auto failing = [](std::vector<std::string>& t) -> Coroutine {
        t.push_back("before");
        co_yield nullptr;
        throw std::runtime_error("boom");
    };
    owner->StartCoroutine(failing(trace));
    StepFrames(3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "std::runtime_error: boom");
    EXPECT_EQ(engine::Engine::Instance().routines().RunningCount(), 0u);
}

TEST_F(RoutineSchedulerTest, DeactivationStopsRoutinesAndInactiveObjectsStartNone) {
    auto forever = [](std::vector<std::string>& t) -> Coroutine {
        for (;;) {
            t.push_back("tick");
            co_yield nullptr;
        }
    };
    owner->StartCoroutine(forever(trace));
    owner->gameObject()->SetActive(false);
    StepFrames(2);
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(owner->StartCoroutine(forever(trace)), 0u);
}

} // namespace
