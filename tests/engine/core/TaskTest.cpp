// test-labels: threads
#include "engine/core/Task.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "tests/support/FreshWorld.h"

#include <stdexcept>
#include <thread>

namespace {

class TaskTest : public nolt::test::FreshWorld {};

engine::Task<int> doubled(engine::Task<int> input) {
    co_return 2 * co_await input;
}

TEST_F(TaskTest, AwaitingResumesWhenTheSourceCompletes) {
    engine::TaskCompletionSource<int> source;
    auto result = doubled(source.task());
    EXPECT_FALSE(result.IsCompleted());
    EXPECT_THROW(result.Result(), std::logic_error);
    source.SetResult(21);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Result(), 42);
    EXPECT_FALSE(source.TrySetResult(1)) << "a task completes once";
}

TEST_F(TaskTest, ErrorsTravelToTheAwaiter) {
    engine::TaskCompletionSource<int> source;
    auto result = doubled(source.task());
    source.TrySetException(std::make_exception_ptr(std::runtime_error("no network")));
    EXPECT_TRUE(result.IsFaulted());
    EXPECT_THROW(result.Result(), std::runtime_error);
}

TEST_F(TaskTest, MainThreadAwaiterResumesOnTheMainThreadWhenAWorkerCompletes) {
    engine::TaskCompletionSource<int> source;
    auto result = doubled(source.task());
    std::thread worker([&] { source.SetResult(5); });
    worker.join();
    EXPECT_FALSE(result.IsCompleted()) << "the continuation waits for the main thread";
    Step();
    EXPECT_EQ(result.Result(), 10);
}

TEST_F(TaskTest, RoutinesWaitForATaskAsAnOperation) {
    engine::TaskCompletionSource<> source;
    bool resumed = false;
    auto waiter = [](engine::Task<> task, bool& flag) -> engine::Coroutine {
        co_yield task.AsOperation();
        flag = true;
    };
    engine::GameObject::Create("o")->AddComponent<engine::Behaviour>()->StartCoroutine(waiter(source.task(), resumed));
    StepFrames(2);
    EXPECT_FALSE(resumed);
    source.SetResult();
    Step();
    EXPECT_TRUE(resumed);
}

} // namespace
