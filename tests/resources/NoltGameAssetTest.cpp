// test-labels: threads
#include "resources/NoltGameAsset.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "tests/resources/ResourceWorld.h"

#include <gmock/gmock.h>
#include <stdexcept>

namespace {

using nolt::NoltGameAsset;
using nolt::ResPriority;

class NoltGameAssetTest : public nolt::test::ResourceWorld {
protected:
    static std::shared_ptr<NoltGameAsset> recordOf(const std::string& name, const nolt::pack::BundleBuilder& builder,
                                                   std::vector<std::string> deps = {}) {
        auto record = std::make_shared<NoltGameAsset>();
        record->Init(name, engine::AssetBundle::LoadFromMemory(builder.Build()), std::move(deps));
        return record;
    }
    static nolt::pack::BundleBuilder prefabBuilder(const std::string& bundleName) {
        engine::Prefab::Node root;
        root.name = "hero";
        nolt::pack::BundleBuilder builder(bundleName);
        builder.Add(engine::Prefab(root)).AddText("note", "text");
        return builder;
    }
    static NoltGameAsset::AssetCallback recorder(std::vector<std::string>& calls) {
        return NoltGameAsset::AssetCallback([&calls](const std::string& res, const std::string& dep,
                                                     const nolt::ResType&) { calls.push_back(res + "/" + dep); });
    }
};

TEST_F(NoltGameAssetTest, TemplateHandlerFiresOnTheFirstFetchOfEachLoad) {
    std::vector<std::string> seen;
    NoltGameAsset::TemplateLoadedHandler() = NoltGameAsset::TemplateHandler(
        [&](const std::shared_ptr<engine::Prefab>& prefab) { seen.push_back(prefab->name()); });
    auto record = recordOf("heroes", prefabBuilder("heroes"));
    const auto prefabType = nolt::ResObject::TypeOf<engine::GameObject>();
    EXPECT_NE(record->GetAsset("hero", prefabType), nullptr);
    EXPECT_NE(record->GetAsset("hero", {}), nullptr);
    EXPECT_NE(record->GetAsset("note", {}), nullptr);
    EXPECT_THAT(seen, testing::ElementsAre("hero"));

    ASSERT_TRUE(record->Unload());
    EXPECT_TRUE(record->IsEmpty());
    EXPECT_TRUE(record->loadedObjMap.empty());
    record = recordOf("heroes", prefabBuilder("heroes"));
    (void)record->GetAsset("hero", prefabType);
    EXPECT_THAT(seen, testing::ElementsAre("hero", "hero")) << "a reloaded bundle counts as new";
}

TEST_F(NoltGameAssetTest, AnAsynchronousLoadLeavesTheTemplateUnfetched) {
    int fired = 0;
    NoltGameAsset::TemplateLoadedHandler() =
        NoltGameAsset::TemplateHandler([&](const std::shared_ptr<engine::Prefab>&) { ++fired; });
    const auto record = recordOf("heroes", prefabBuilder("heroes"));
    std::vector<std::string> calls;
    record->LoadAsset("hero", {}, recorder(calls), ResPriority::Sync);
    EXPECT_THAT(calls, testing::ElementsAre("heroes/hero"));
    EXPECT_EQ(record->loadedObjMap.at("hero"), false);
    EXPECT_EQ(fired, 0);
    (void)record->GetAsset("hero", {});
    EXPECT_EQ(fired, 1);
}

TEST_F(NoltGameAssetTest, SpriteLookupTakesTheLatestSpriteOfTheName) {
    nolt::pack::BundleBuilder builder("icons");
    builder.Add(engine::Texture2D("icon", 2, 2, std::vector<std::uint8_t>(16)))
        .Add(engine::Sprite("icon", "icon", {0, 0, 1, 1}, 0, 0))
        .Add(engine::Sprite("icon", "icon", {1, 1, 1, 1}, 0, 0))
        .AddText("plain", "x");
    const auto record = recordOf("icons", builder);
    const auto sprite =
        std::dynamic_pointer_cast<engine::Sprite>(record->GetAsset("icon", nolt::ResObject::TypeOf<engine::Sprite>()));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect(), (engine::Rect{1, 1, 1, 1}));
    EXPECT_NE(std::dynamic_pointer_cast<engine::Texture2D>(record->GetAsset("icon", {})), nullptr)
        << "without a type, the first of the name";
    EXPECT_EQ(record->GetAsset("plain", nolt::ResObject::TypeOf<engine::Sprite>()), nullptr);
    EXPECT_EQ(Logged("icons there is no resource in：plain >> 类型：Sprite"), 1);
    EXPECT_TRUE(record->loadedObjMap.at("plain")) << "a miss still counts as fetched";
}

TEST_F(NoltGameAssetTest, TwoLoadsOfOneNameCallEveryoneOnceAndBalanceTheCount) {
    const auto record = recordOf("heroes", prefabBuilder("heroes"));
    std::vector<std::string> calls;
    record->LoadAsset("note", {}, recorder(calls), ResPriority::Async);
    record->LoadAsset("note", {}, recorder(calls), ResPriority::Frame);
    EXPECT_EQ(record->refNum(), 2) << "held while the loads run";
    EXPECT_FALSE(record->Unload());
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return record->refNum() == 0; }));
    EXPECT_THAT(calls, testing::ElementsAre("heroes/note", "heroes/note"));
    EXPECT_FALSE(record->callMap.contains("note"));
    record->LoadAsset("note", {}, recorder(calls), ResPriority::Async);
    EXPECT_EQ(calls.size(), 3u) << "a name handled before answers at once";
}

TEST_F(NoltGameAssetTest, EmptyRecordAnswersAtOnceAndSilently) {
    auto record = std::make_shared<NoltGameAsset>();
    record->Init("gone", nullptr, {});
    EXPECT_TRUE(record->IsEmpty());
    Forget();
    EXPECT_EQ(record->GetAsset("x", {}), nullptr);
    EXPECT_TRUE(LinesWith("").empty());
    std::vector<std::string> calls;
    record->LoadAsset("x", {}, recorder(calls), ResPriority::Async);
    EXPECT_THAT(calls, testing::ElementsAre("gone/x"));
    record->LoadAsset("x", {},
                      NoltGameAsset::AssetCallback([](const std::string&, const std::string&, const nolt::ResType&) {
                          throw std::runtime_error("caller broke");
                      }),
                      ResPriority::Async);
    EXPECT_EQ(Logged("caller broke"), 1);
}

TEST_F(NoltGameAssetTest, UnloadGivesBackDependencyReferences) {
    Bundle("a", {"b", "c"});
    Bundle("b");
    Bundle("c");
    Pack();
    manager().Request("a", ResPriority::Sync);
    manager().AddRef("c");
    auto& a = *record("a");
    a.AddRef();
    EXPECT_FALSE(a.Unload(true)) << "referenced";
    EXPECT_EQ(refs("b"), 1);
    a.RemoveRef();
    a.RemoveRef();
    const auto bundle = a.assetBundle();
    EXPECT_TRUE(a.Unload(true)) << "a count of -1 unloads";
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_EQ(a.refNum(), 0);
    EXPECT_TRUE(a.resName().empty());
    EXPECT_FALSE(manager().IsResLoaded("b")) << "collected once unreferenced";
    EXPECT_EQ(refs("c"), 1) << "still referenced elsewhere";
}

TEST_F(NoltGameAssetTest, UnloadEndsOnRecordsThatReferenceEachOther) {
    Bundle("a");
    Bundle("b");
    Pack();
    manager().Request("a", ResPriority::Sync);
    manager().Request("b", ResPriority::Sync);
    // Records of two loads made under different tables, each listing the other.
    auto recordA = manager().loadedAssetsMap.Get("a");
    auto recordB = manager().loadedAssetsMap.Get("b");
    recordA->Init("a", recordA->assetBundle(), {"b"});
    recordB->Init("b", recordB->assetBundle(), {"a"});
    manager().GCObj("a");
    EXPECT_FALSE(manager().IsResLoaded("a"));
    EXPECT_FALSE(manager().IsResLoaded("b"));
}

} // namespace
