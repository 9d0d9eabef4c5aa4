// test-labels: threads
#include "foundation/TaskExt.h"

#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "tests/support/FreshWorld.h"

#include <thread>

namespace {

using nolt::TaskExt;

class TaskExtTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        // Init must run on the test's own thread, as the checks below treat that thread as the
        // main one.
        TaskExt::Init();
    }
};

// Records the thread on which it goes on after the await. resumedOn is held by reference across
// that suspension, so the caller's variable must outlive the task; the token is copied into the
// coroutine.
engine::Task<std::string> hopToMain(std::thread::id& resumedOn, engine::CancellationToken token) {
    co_await TaskExt::SwitchToMainThread(token);
    resumedOn = std::this_thread::get_id();
    co_return "on main";
}

TEST_F(TaskExtTest, RunOnMainSchedulerRunsAtOnceOnMainAndLaterFromWorkers) {
    bool ranHere = false;
    TaskExt::RunOnMainScheduler([&] { ranHere = true; });
    EXPECT_TRUE(ranHere);
    bool ranLater = false;
    bool onMain = false;
    std::thread worker([&] {
        EXPECT_FALSE(TaskExt::IsMainThread());
        TaskExt::RunOnMainScheduler([&] {
            ranLater = true;
            onMain = TaskExt::IsMainThread();
        });
    });
    // Joining first proves the action was handed over and not run by the worker. It also lets
    // ranLater be read without a data race.
    worker.join();
    EXPECT_FALSE(ranLater);
    Step();
    EXPECT_TRUE(ranLater);
    EXPECT_TRUE(onMain);
}

TEST_F(TaskExtTest, AwaitingOnMainContinuesAtOnceOrThrowsWhenCancelled) {
    std::thread::id resumedOn;
    auto task = hopToMain(resumedOn, {});
    ASSERT_TRUE(task.IsCompleted()) << "no round trip on the main thread";
    EXPECT_EQ(task.Result(), "on main");

    engine::CancellationTokenSource cancel;
    cancel.Cancel();
    // Even where no thread change is needed, a cancelled token stops the await. The exception is
    // kept in the task and comes out at Result().
    auto cancelled = hopToMain(resumedOn, cancel.Token());
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_THROW(cancelled.Result(), engine::OperationCanceledException);
}

TEST_F(TaskExtTest, AwaitFromAWorkerResumesOnMainUnlessCancelledFirst) {
    std::thread::id resumedOn;
    engine::CancellationTokenSource cancel;
    // Optional, because the tasks are made inside the worker and must outlive it to be examined
    // here.
    std::optional<engine::Task<std::string>> kept, dropped;
    std::thread worker([&] {
        kept = hopToMain(resumedOn, {});
        dropped = hopToMain(resumedOn, cancel.Token());
    });
    worker.join();
    // The order matters: both continuations are waiting after the join, and the cancel arrives
    // before the step that would run them.
    cancel.Cancel();
    Step();
    ASSERT_TRUE(kept->IsCompleted());
    EXPECT_EQ(kept->Result(), "on main");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    StepFrames(2);
    // Unlike the cancelled await on the main thread, which completes with an exception, this task
    // stays incomplete, so code waiting for it would wait forever.
    EXPECT_FALSE(dropped->IsCompleted()) << "a cancelled continuation never resumes";
}

TEST_F(TaskExtTest, BeforeInitNoThreadIsTheMainThread) {
    // Takes back the Init done in SetUp, so even the thread that called it no longer counts as
    // main.
    engine::World::Reset();
    EXPECT_FALSE(TaskExt::IsMainThread());
}

} // namespace
