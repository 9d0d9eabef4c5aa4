// test-labels: threads
#include "resources/NoltAssetLoader.h"

#include "tests/resources/ResourceWorld.h"

#include <gmock/gmock.h>
#include <stdexcept>

namespace {

using nolt::NoltAssetLoader;
using nolt::ResPriority;

class NoltAssetLoaderTest : public nolt::test::ResourceWorld {
protected:
    void SetUp() override {
        ResourceWorld::SetUp();
        nolt::pack::BundleBuilder builder("assets");
        for (int i = 0; i < 30; ++i) {
            builder.AddText("t" + std::to_string(i), "text");
        }
        bundle = engine::AssetBundle::LoadFromMemory(builder.Build());
    }
    NoltAssetLoader::Callback recorder() {
        return NoltAssetLoader::Callback(
            [this](const std::string& name, const nolt::ResType&) { done.push_back(name); });
    }
    void queue(int count) {
        for (int i = 0; i < count; ++i) {
            NoltAssetLoader::Singleton().LoadAssetAsync(bundle, "t" + std::to_string(i), {}, recorder(),
                                                        ResPriority::Async);
        }
    }

    std::shared_ptr<engine::AssetBundle> bundle;
    std::vector<std::string> done;
};

TEST_F(NoltAssetLoaderTest, AWorkerStartsOnlyWhenTheQueueHoldsMoreThanTheWorkers) {
    auto& loader = NoltAssetLoader::Singleton();
    queue(20);
    EXPECT_EQ(loader.nowCoroutineNum(), 10) << "each worker takes its first load inside the start";
    EXPECT_EQ(loader.toLoadList().size(), 10u);
    // Workers take from the front: what waits is always the tail of the queue.
    const auto waitingIsTheTail = [&] {
        const auto& waiting = loader.toLoadList();
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            if (waiting[i].depName != "t" + std::to_string(20 - waiting.size() + i)) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(waitingIsTheTail());
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] {
        EXPECT_TRUE(waitingIsTheTail());
        return loader.nowCoroutineNum() == 0;
    }));
    EXPECT_EQ(done.size(), 20u);
}

TEST_F(NoltAssetLoaderTest, AtMostThirteenWorkers) {
    auto& loader = NoltAssetLoader::Singleton();
    queue(30);
    EXPECT_EQ(loader.nowCoroutineNum(), 13);
    EXPECT_EQ(loader.toLoadList().size(), 17u);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return loader.nowCoroutineNum() == 0; }));
    EXPECT_EQ(done.size(), 30u);
}

TEST_F(NoltAssetLoaderTest, SyncCallsBackBeforeReturningAndNoCallbackLoadsNothing) {
    auto& loader = NoltAssetLoader::Singleton();
    loader.LoadAssetAsync(bundle, "t1", {}, recorder(), ResPriority::Sync);
    EXPECT_THAT(done, testing::ElementsAre("t1"));
    loader.LoadAssetAsync(nullptr, "t2", {}, recorder(), ResPriority::Sync);
    EXPECT_THAT(done, testing::ElementsAre("t1", "t2")) << "no bundle still calls back";
    loader.LoadAssetAsync(bundle, "t3", {}, NoltAssetLoader::Callback(), ResPriority::Async);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return loader.nowCoroutineNum() == 0; }));
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(NoltAssetLoaderTest, AThrowingCallbackIsLoggedAndTheWorkerGoesOn) {
    auto& loader = NoltAssetLoader::Singleton();
    loader.LoadAssetAsync(bundle, "t0", {}, NoltAssetLoader::Callback([](const std::string&, const nolt::ResType&) {
                              throw std::runtime_error("caller broke");
                          }),
                          ResPriority::Async);
    loader.LoadAssetAsync(bundle, "t1", {}, recorder(), ResPriority::Async);
    EXPECT_EQ(loader.nowCoroutineNum(), 1) << "one worker runs both";
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return loader.nowCoroutineNum() == 0; }));
    EXPECT_EQ(Logged("caller broke"), 1);
    EXPECT_THAT(done, testing::ElementsAre("t1"));
}

} // namespace
