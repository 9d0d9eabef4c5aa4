// test-labels: threads
#include "resources/NoltABLoader.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltPathUtil.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <gmock/gmock.h>

namespace {

using Bundle = std::shared_ptr<engine::AssetBundle>;
using Callback = nolt::NoltABLoadQueue::Callback;

// Checks how the bundle loader finds files, shares its workers, merges requests and calls back.
// putBundle writes a bundle whose text names its folder, recorder turns each callback into a
// "name:where" string in calls, and idle tells when no name is loading and no worker is left.
// Names are requested without the .9 that their files carry. Checks made before any step cover
// what happens inside a request, those after the wait cover the asynchronous part.
class NoltABLoaderTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::GameObject::Create("launcher")->AddComponent<nolt::NoltCoroutineManager>();
        nolt::NoltPathUtil::InitPath();
    }

    // An update-folder bundle whose text asset says where it lies.
    static void putBundle(const std::string& name, bool forced = false) {
        const auto path = forced ? nolt::NoltPathUtil::GetForceABPath(name) : nolt::NoltPathUtil::GetBackABPath(name);
        nolt::EncryptFileWriter::Write(
            path, nolt::pack::BundleBuilder(name).AddText("where", forced ? "force" : "back").Build());
    }
    static std::string where(const Bundle& bundle) {
        // A null bundle becomes "none", so a failed load leaves a readable entry in calls instead
        // of a crash.
        return bundle ? std::string(bundle->LoadAsset<engine::TextAsset>("where")->text()) : "none";
    }

    // A callback that records each call as "name:where".
    Callback recorder() {
        // Each call makes a separate Callback. The merge test depends on this: one object passed
        // twice is called once, two objects from two calls are both called.
        return Callback(
            [this](const std::string& name, const Bundle& bundle) { calls.push_back(name + ":" + where(bundle)); });
    }
    bool idle() const {
        return nolt::NoltABLoader::Singleton().loading().empty() && nolt::NoltABLoader::Singleton().workerCount() == 0;
    }

    static bool logged(const std::string& part) { return nolt::test::LogCapture::Logged(part); }

    std::vector<std::string> calls;
};

TEST_F(NoltABLoaderTest, ImmediateLoadsPreferTheForcedCopy) {
    putBundle("hero.9");
    EXPECT_EQ(where(nolt::NoltABLoader::Singleton().LoadAssetBundle("hero")), "back");
    putBundle("map.9");
    putBundle("map.9", true);
    // Both folders hold map.9 here, so "force" shows the order of lookup. For hero the forced
    // folder has nothing and the background copy serves.
    EXPECT_EQ(where(nolt::NoltABLoader::Singleton().LoadAssetBundle("map")), "force");
    EXPECT_EQ(nolt::NoltABLoader::Singleton().LoadAssetBundle("missing"), nullptr);
}

TEST_F(NoltABLoaderTest, FourteenNamesInOneFrameStartThirteenWorkers) {
    auto& loader = nolt::NoltABLoader::Singleton();
    for (int i = 0; i < 14; ++i) {
        const std::string name = std::to_string(i) + "b";
        putBundle(name + ".9");
        loader.LoadAssetBundleAsync(name, recorder(), nolt::ResPriority::Async);
    }
    EXPECT_EQ(loader.workerCount(), 13);
    // 14 requests minus 13 workers leaves 1 in the queue. It is 13b, the last one requested, and
    // its entry in calls shows later that a queued name is served too.
    EXPECT_EQ(loader.queuedCount(), 1u) << "the fourteenth waits for a worker to finish";
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return idle(); }));
    ASSERT_EQ(calls.size(), 14u);
    EXPECT_THAT(calls, testing::Contains("13b:back"));
    EXPECT_THAT(calls, testing::Each(testing::EndsWith(":back")));
}

TEST_F(NoltABLoaderTest, RepeatedRequestsMergeIntoOneLoad) {
    putBundle("ui.9");
    auto& loader = nolt::NoltABLoader::Singleton();
    const Callback same = recorder();
    loader.LoadAssetBundleAsync("ui", same, nolt::ResPriority::Frame);
    loader.LoadAssetBundleAsync("ui", same, nolt::ResPriority::Async);
    // The priority goes from Frame up to Async and stays there when Slow is asked. Three requests
    // with two distinct callbacks give two calls.
    loader.LoadAssetBundleAsync("ui", recorder(), nolt::ResPriority::Slow);
    ASSERT_EQ(loader.loading().size(), 1u);
    EXPECT_EQ(loader.loading().at("ui")->priority, nolt::ResPriority::Async)
        << "raised by a later request, never lowered";
    EXPECT_EQ(loader.workerCount(), 1);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return idle(); }));
    EXPECT_THAT(calls, testing::ElementsAre("ui:back", "ui:back")) << "one load; the same callback is called once";
    EXPECT_FALSE(logged("already")) << "the file was opened once";
}

TEST_F(NoltABLoaderTest, ASyncRequestTakesOverALoadInFlight) {
    putBundle("fx.9");
    auto& loader = nolt::NoltABLoader::Singleton();
    loader.LoadAssetBundleAsync("fx", recorder(), nolt::ResPriority::Async);
    ASSERT_TRUE(loader.loading().at("fx")->request) << "the first worker starts the load inside the request";
    loader.LoadAssetBundleAsync("fx", recorder(), nolt::ResPriority::Sync);
    EXPECT_THAT(calls, testing::ElementsAre("fx:back", "fx:back")) << "served inside the Sync call";
    EXPECT_TRUE(loader.loading().empty());
    // The names are already gone from loading(), but a worker may still be waiting for its
    // request. Stepping until idle and then three frames more gives the old completion its chance
    // to call back twice.
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return idle(); }));
    StepFrames(3);
    EXPECT_EQ(calls.size(), 2u) << "the asynchronous completion calls nothing more";
}

TEST_F(NoltABLoaderTest, MissingFilesAndThrowingCallbacksStopNothing) {
    putBundle("ok.9");
    auto& loader = nolt::NoltABLoader::Singleton();
    loader.LoadAssetBundleAsync("gone", recorder(), nolt::ResPriority::Async);
    loader.LoadAssetBundleAsync("ok",
                                Callback([](const std::string&, const Bundle&) { throw std::runtime_error("boom"); }),
                                nolt::ResPriority::Async);
    // This name has neither a file nor a callback, so the log line is the one trace it leaves.
    loader.LoadAssetBundleAsync("ok2", Callback(), nolt::ResPriority::Frame);
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return idle(); }));
    // The missing file still calls back, with a null bundle. ok and ok2 add no entry, since one
    // callback throws before recording and the other is empty.
    EXPECT_THAT(calls, testing::ElementsAre("gone:none"));
    EXPECT_TRUE(logged("boom"));
    EXPECT_TRUE(logged("load the ab file with no callbacks：ok2"));

    // An immediate load calls back before it returns, as no frame is stepped before the check. The
    // earlier exception has not spoilt the bundle for later requests.
    loader.LoadAssetBundle("ok", recorder());
    EXPECT_THAT(calls, testing::ElementsAre("gone:none", "ok:back"));
}

} // namespace
