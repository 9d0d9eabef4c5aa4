// test-labels: threads
#include "engine/core/MainThreadQueue.h"
#include "engine/app/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/FreshWorld.h"

#include <thread>
#include <vector>

namespace {

class MainThreadQueueTest : public nolt::test::FreshWorld {};

TEST_F(MainThreadQueueTest, WorkPostedFromThreadsRunsOnTheMainThreadInTheNextFrame) {
    std::vector<int> seen;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&seen, &allOnMain, t] {
            for (int i = 0; i < 100; ++i) {
                engine::MainThreadQueue::Instance().Post([&seen, &allOnMain, t] {
                    allOnMain = allOnMain && engine::MainThreadQueue::IsMainThread();
                    seen.push_back(t);
                });
            }
        });
    }
    for (auto& w : workers) {
        w.join();
    }
    EXPECT_TRUE(seen.empty());
    Step();
    EXPECT_EQ(seen.size(), 400u);
    EXPECT_TRUE(allOnMain);
}

TEST_F(MainThreadQueueTest, SendMessageFromAThreadReachesTheNamedObject) {
    auto* receiver = engine::GameObject::Create("[SplashReciever]")->AddComponent<engine::Behaviour>();
    std::string got;
    receiver->RegisterMessage("OnSplash", [&got](const std::string& text) { got = text; });
    std::thread sender([] { engine::SendMessage("[SplashReciever]", "OnSplash", "done"); });
    sender.join();
    Step();
    EXPECT_EQ(got, "done");
}

TEST_F(MainThreadQueueTest, LogFromAThreadReachesHandlersOnTheMainThread) {
    bool onMain = false;
    std::string text;
    engine::Debug::AddLogMessageReceived([&](const std::string& t, const std::string&, engine::LogType) {
        onMain = engine::MainThreadQueue::IsMainThread();
        text = t;
    });
    std::thread logger([] { engine::Debug::LogWarning("from a worker"); });
    logger.join();
    Step();
    EXPECT_EQ(text, "from a worker");
    EXPECT_TRUE(onMain);
}

} // namespace
