// test-labels: threads
#include "resources/GoLoader.h"

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "tests/resources/ResourceWorld.h"

#include <gtest/gtest.h>

namespace {

using nolt::GoLoader;

// Drives GoLoader through its public fields and checks the child it places, the reference count of
// the bundle and the log. The fixture packs one bundle with a prefab and one that yields nothing
// to place. A test builds a loader with Loader, advances frames with Step and reads the outcome
// with placed and refs. Creating the loader places nothing yet, so a Step has to come before the
// checks.
class GoLoaderTest : public nolt::test::ResourceWorld {
protected:
    void SetUp() override {
        ResourceWorld::SetUp();
        PrefabBundle("tree");
        Bundle("plain");
        Pack();
    }
    // A loader placed at x = 5 that starts on the next frame.
    static GoLoader* Loader(const std::string& resName, bool async, const std::string& layer = {}) {
        auto* go = engine::GameObject::Create("loader");
        go->transform()->SetPosition({5, 0, 0});
        auto* loader = go->AddComponent<GoLoader>();
        loader->resName = resName;
        loader->async = async;
        loader->layer = layer;
        return loader;
    }
    static engine::GameObject* placed(const GoLoader& loader) {
        auto* child = loader.transform()->GetChild(0);
        return child ? child->gameObject() : nullptr;
    }
};

TEST_F(GoLoaderTest, SyncPlacesWithinTheFirstFrameAndReturnsTheReference) {
    auto* loader = Loader("tree", false);
    Step();
    auto* tree = placed(*loader);
    ASSERT_NE(tree, nullptr) << "the Sync request completes inside the call";
    EXPECT_EQ(tree->name(), "tree");
    EXPECT_EQ(tree->transform()->localPosition, (engine::Vector3{}));
    // The prefab sits at local zero under a loader at x = 5, so its world position is 5 + 0 = 5. A
    // child placed without its parent's transform would fail one of these two checks.
    EXPECT_EQ(tree->transform()->position(), (engine::Vector3{5, 0, 0}));
    EXPECT_EQ(refs("tree"), 1);
    engine::Object::Destroy(loader->gameObject());
    EXPECT_EQ(refs("tree"), 0);
}

TEST_F(GoLoaderTest, AsyncPlacesAfterTheLoad) {
    auto* loader = Loader("tree", true);
    Step();
    EXPECT_EQ(placed(*loader), nullptr) << "an asynchronous load has not arrived in the first frame";
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return loader->loaded(); }));
    ASSERT_NE(placed(*loader), nullptr);
    EXPECT_EQ(refs("tree"), 1);
    engine::Object::Destroy(loader->gameObject());
    EXPECT_EQ(refs("tree"), 0);
}

TEST_F(GoLoaderTest, DestroyedBeforeTheAsyncLoadTakesNothing) {
    auto* loader = Loader("tree", true);
    Step();
    engine::Object::Destroy(loader->gameObject());
    // The loader is gone, so its loaded() can no longer be polled; the wait watches the loads
    // themselves instead.
    ASSERT_TRUE(nolt::test::StepWhileLoading([] { return LoadsEnded(); }));
    StepFrames(5);
    EXPECT_EQ(refs("tree"), 0);
    EXPECT_EQ(engine::GameObject::Find("tree"), nullptr);
}

TEST_F(GoLoaderTest, MissingTemplateStillBalancesItsReference) {
    auto* loader = Loader("plain", false);
    Step();
    EXPECT_EQ(placed(*loader), nullptr);
    // loaded() tells that the request was answered, not that something was placed. The reference
    // is held even without a child and goes back on destruction.
    EXPECT_TRUE(loader->loaded());
    EXPECT_EQ(refs("plain"), 1);
    engine::Object::Destroy(loader->gameObject());
    EXPECT_EQ(refs("plain"), 0);

    auto* none = Loader("", false);
    Step();
    EXPECT_FALSE(none->loaded());
}

TEST_F(GoLoaderTest, LayerNameSetsTheWholeTreeAndAnUnknownOneChangesNothing) {
    engine::LayerMask::SetLayerName(9, "Scenery");
    const std::vector<std::pair<std::string, int>> cases{{"Scenery", 9}, {"NoSuchLayer", 0}, {"", 0}};
    for (const auto& [layer, expected] : cases) {
        // The third row expects 0 matches right after the second row logged 1, so the count has to
        // start afresh for each row.
        Forget();
        auto* loader = Loader("tree", false, layer);
        Step();
        auto* tree = placed(*loader);
        ASSERT_NE(tree, nullptr) << layer;
        EXPECT_EQ(tree->layer, expected) << layer;
        EXPECT_EQ(Logged("GoLoader no layer is named"), layer == "NoSuchLayer" ? 1 : 0) << layer;
    }
}

} // namespace
