// test-labels: threads
#include "engine/assets/AssetBundle.h"
#include "engine/app/Debug.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Font.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/File.h"
#include "engine/io/MemoryStream.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BundleBuilder.h"

#include <gmock/gmock.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using nolt::pack::BundleBuilder;
using testing::ElementsAre;

class AssetBundleTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        // Warnings are captured along with errors, so a check for an empty log also rules out
        // milder complaints.
        log.Listen({engine::LogType::Error, engine::LogType::Warning});
    }

    std::string path(const std::string& name) const { return (dataFolder() / name).string(); }

    nolt::test::EngineLogCapture log;
    // A reference to the capture's own list, so it shows new messages without being fetched again.
    // It must stay declared after log, because members are initialized in the order of their
    // declaration.
    const std::vector<std::string>& logged = log.Texts();
};

// Packs assets that refer to each other by name: the sprite names the texture "atlas", and the
// material names the shader "Game/Glow" and the texture. Two tests share the result, so a changed
// name or count here has to be followed in both.
Bytes everyKind() {
    auto material = engine::Material("Glow", "Game/Glow");
    material.SetFloat("_Intensity", 2.5f);
    material.SetColor("_Tint", {1, 0.5f, 0.25f, 1});
    material.SetTextureName("_MainTex", "atlas");
    material.EnableKeyword("_PERFORMANCE_HIGH");
    // The values are name, active flag, layer, tag, components and children, in that order. The
    // child is built first because the root takes a copy of it in its list.
    engine::Prefab::Node child{"Child", false, 5, "Player", {}, {}};
    engine::Prefab::Node root{"Hero", true, 0, "Untagged", {{"Tagger", {{"label", "hi"}}}}, {child}};
    return BundleBuilder("kinds.9")
        .AddText("readme", "hello")
        .Add(engine::Texture2D("atlas", 2, 1, Bytes{1, 2, 3, 4, 5, 6, 7, 8}))
        .Add(engine::Sprite("icon", "atlas", {0, 0, 1, 1}, 0.5f, 0.5f))
        .Add(engine::Shader("Game/Glow", {"ActorFireFinal", "ActorFireFinalAdd"}))
        .Add(material)
        .Add(engine::Prefab(root))
        .Add(engine::Font("SIYUANHEITI", Bytes{9, 9}))
        .Add(engine::AudioClip("hit", 44100, 2, 22050, Bytes{0, 1}))
        .Add(engine::AudioMixerGroup("AudioMixerGroup",
                                     std::make_shared<engine::AudioMixer>(
                                         "Main", std::map<std::string, float, std::less<>>{{"ShifterPitch", 1.0f}})))
        .Build();
}

TEST_F(AssetBundleTest, EveryAssetKindComesBackAsPacked) {
    auto bundle = engine::AssetBundle::LoadFromMemory(everyKind());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "kinds.9");
    // ElementsAre also checks the order, so the names must come back in the order in which they
    // were added.
    EXPECT_THAT(bundle->GetAllAssetNames(), ElementsAre("readme", "atlas", "icon", "Game/Glow", "Glow", "Hero",
                                                        "SIYUANHEITI", "hit", "AudioMixerGroup"));

    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("readme")->text(), "hello");
    const auto texture = bundle->LoadAsset<engine::Texture2D>("atlas");
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->pixels().size(), 8u);
    const auto sprite = bundle->LoadAsset<engine::Sprite>("icon");
    // Compares pointers, not contents: the sprite must refer to the very object that the bundle
    // hands out, not to a second copy of the texture.
    EXPECT_EQ(sprite->texture(), texture) << "a sprite takes the texture of its bundle";
    EXPECT_THAT(bundle->LoadAsset<engine::Shader>("Game/Glow")->passTags(),
                ElementsAre("ActorFireFinal", "ActorFireFinalAdd"));
    const auto material = bundle->LoadAsset<engine::Material>("Glow");
    EXPECT_EQ(material->shader(), bundle->LoadAsset<engine::Shader>("Game/Glow"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 2.5f);
    EXPECT_FLOAT_EQ(material->GetColor("_Tint").g, 0.5f);
    EXPECT_EQ(material->GetTextureName("_MainTex"), "atlas");
    EXPECT_TRUE(material->IsKeywordEnabled("_PERFORMANCE_HIGH"));
    const auto prefab = bundle->LoadAsset<engine::Prefab>("Hero");
    ASSERT_EQ(prefab->rootNode().children.size(), 1u);
    EXPECT_EQ(prefab->rootNode().children[0].tag, "Player");
    EXPECT_EQ(bundle->LoadAsset<engine::Font>("SIYUANHEITI")->size(), 2u);
    // 22050 samples at 44100 per second give 0.5 s. The channel count of 2 doesn't enter into it.
    EXPECT_FLOAT_EQ(bundle->LoadAsset<engine::AudioClip>("hit")->length(), 0.5f);
    float pitch = 0;
    EXPECT_TRUE(
        bundle->LoadAsset<engine::AudioMixerGroup>("AudioMixerGroup")->audioMixer()->GetFloat("ShifterPitch", pitch));
    EXPECT_TRUE(logged.empty());
}

// Three assets share the name "logo": a texture and two sprites. The sprites differ in their
// rectangle, x being 0 in the first and 1 in the second, which shows which of them a lookup
// picked.
TEST_F(AssetBundleTest, AssetsLoadByNameByTypeAndAllInStoredOrder) {
    const auto bytes = BundleBuilder("mixed.9")
                           .Add(engine::Texture2D("logo", 1, 1, {}))
                           .Add(engine::Sprite("logo", "logo", {}, 0, 0))
                           .Add(engine::Shader("A"))
                           .Add(engine::Sprite("logo", "logo", {1, 1, 1, 1}, 0, 0))
                           .Add(engine::Shader("B"))
                           .Build();
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(dynamic_cast<engine::Texture2D*>(bundle->LoadAsset("logo").get())) << "by name: the first of the name";
    EXPECT_EQ(bundle->LoadAsset<engine::Sprite>("logo")->rect().x, 0) << "by name and type: the first of that type";
    EXPECT_EQ(bundle->LoadAsset("logo"), bundle->LoadAsset("logo")) << "a name loads as the same object";
    // The name exists but not with this type, so the result is null rather than an asset of the
    // wrong type.
    EXPECT_EQ(bundle->LoadAsset<engine::Shader>("logo"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    EXPECT_EQ(bundle->LoadAllAssets().size(), 5u);
    const auto shaders = bundle->LoadAllAssets<engine::Shader>();
    ASSERT_EQ(shaders.size(), 2u);
    EXPECT_EQ(shaders[0]->name(), "A");
    EXPECT_EQ(shaders[1]->name(), "B");
}

// Puts two bundles into one file, with 3 stray bytes before them and 2 after. The caller gives
// just the start, so the loader has to find the end from the bundle itself and ignore what
// follows.
TEST_F(AssetBundleTest, BundlesBackToBackOpenAtTheirOffsetsWithoutALength) {
    const auto first = BundleBuilder("one.9").AddText("a", "first").Build();
    // The asset name is the same in both bundles, so a mix-up of the two would show in the text.
    // The bundle names differ because a second bundle of a loaded name is refused.
    const auto second = BundleBuilder("two.9").AddText("a", "second").Build();
    Bytes file{0xEE, 0xEE, 0xEE};
    file.insert(file.end(), first.begin(), first.end());
    file.insert(file.end(), second.begin(), second.end());
    file.insert(file.end(), {0xAB, 0xCD});
    engine::File::WriteAllBytes(path("pack.bin"), file);

    auto one = engine::AssetBundle::LoadFromFile(path("pack.bin"), 3);
    // The second bundle starts after the 3 stray bytes and the whole of the first one.
    auto two = engine::AssetBundle::LoadFromFile(path("pack.bin"), 3 + first.size());
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->LoadAsset<engine::TextAsset>("a")->text(), "first");
    EXPECT_EQ(two->LoadAsset<engine::TextAsset>("a")->text(), "second");
}

TEST_F(AssetBundleTest, BuildInPathsReadFromTheStreamingAssetsFolder) {
    engine::File::WriteAllBytes(packageFolder() / "StreamingAssets" / "x.9",
                                BundleBuilder("x.9").AddText("t", "x").Build());
    // The part before "!/assets/" is the package folder, and "/StreamingAssets/" takes the place
    // of that marker, so this path leads to the file written above.
    const auto jarPath = "jar:file://" + packageFolder().string() + "!/assets/x.9";
    EXPECT_TRUE(engine::AssetBundle::LoadFromFile(jarPath));
}

TEST_F(AssetBundleTest, TheSameBundleTwiceGivesNothingAndAnErrorUntilUnloaded) {
    const auto bytes = BundleBuilder("dup.9").AddText("a", "x").Build();
    auto first = engine::AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(first);
    EXPECT_EQ(engine::AssetBundle::LoadFromMemory(bytes), nullptr);
    // Exactly one message: the first load must be silent and the refused one must report once,
    // with the bundle's name in it.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], testing::HasSubstr("dup.9"));
    // The pointer is still held afterwards, so it is the unload and not the end of the object that
    // frees the name.
    first->Unload(false);
    EXPECT_TRUE(engine::AssetBundle::LoadFromMemory(bytes)) << "an unloaded bundle frees its name";
}

// Unloads the same bundle in both ways. With false, assets already handed out stay usable, but the
// bundle gives out no more; with true, they are marked as unloaded too. The first unload must come
// before the second load, or the name would still be taken.
TEST_F(AssetBundleTest, UnloadWithObjectsMarksWhatItHandedOut) {
    const auto bytes = BundleBuilder("u.9").AddText("a", "x").Build();
    auto keep = engine::AssetBundle::LoadFromMemory(bytes);
    const auto kept = keep->LoadAsset("a");
    keep->Unload(false);
    EXPECT_FALSE(kept->IsUnloaded());
    EXPECT_EQ(keep->LoadAsset("a"), nullptr);

    auto drop = engine::AssetBundle::LoadFromMemory(bytes);
    const auto dropped = drop->LoadAsset("a");
    drop->Unload(true);
    EXPECT_TRUE(dropped->IsUnloaded());
    // The list is empty although both bundle pointers are still held, so it follows the unloading
    // and not the lifetime of the objects.
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, DamagedBundlesLoadAsNothingWithAnError) {
    const auto good = BundleBuilder("d.9").AddText("a", "payload").Build();
    // Works on a copy, so each case has a single damaged byte and the good bytes stay as they are
    // for the next one.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The single-byte cases aim at the magic at 0, the version at 4 and the total length at 8. The
    // text "payload" takes the last 7 bytes, so size - 7 - 16 falls 16 bytes before it, in the
    // table.
    const std::vector<Case> cases{
        {"empty", {}},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 10)},
        {"cut inside the table", Bytes(good.begin(), good.begin() + 30)},
        {"wrong magic", patched(0, 'X')},
        {"unknown version", patched(4, 9)},
        {"total length past the table", patched(8, 21)},
        {"asset outside the bundle", patched(good.size() - 7 - 16, 0xFF)},
        {"cut inside a payload", Bytes(good.begin(), good.end() - 2)},
    };
    for (const auto& c : cases) {
        // Clearing first makes the count below belong to this case alone: one error for each
        // damaged bundle, neither silence nor a chain of messages.
        log.Clear();
        EXPECT_EQ(engine::AssetBundle::LoadFromMemory(c.bytes), nullptr) << c.what;
        EXPECT_EQ(logged.size(), 1u) << c.what;
    }
    EXPECT_EQ(engine::AssetBundle::LoadFromFile(path("missing.9")), nullptr);
}

// The requests are made in the order low, high, mid, with priorities 1, 4 and 2. Completion in the
// order 4, 2, 1 shows that priority counts and not the order of the calls.
TEST_F(AssetBundleTest, AsyncLoadsCompleteOnLaterFramesHighestPriorityFirst) {
    std::vector<std::string> order;
    std::vector<std::shared_ptr<engine::AssetBundleCreateRequest>> requests;
    for (const auto& [name, priority] : std::vector<std::pair<std::string, int>>{{"low", 1}, {"high", 4}, {"mid", 2}}) {
        engine::File::WriteAllBytes(path(name), BundleBuilder(name).AddText("a", name).Build());
        auto request = engine::AssetBundle::LoadFromFileAsync(path(name));
        // Set before the first Step, while none of the requests has been completed, so it can
        // still affect the order.
        request->SetPriority(priority);
        // The name is captured by value because the loop variable is gone when the callback runs;
        // the list is captured by reference and outlives the stepping.
        request->OnCompleted([&order, name] { order.push_back(name); });
        requests.push_back(request);
    }
    EXPECT_FALSE(requests[0]->isDone());
    Step();
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return order.size() == 3; }));
    EXPECT_THAT(order, ElementsAre("high", "mid", "low"));
    EXPECT_EQ(requests[1]->assetBundle()->LoadAsset<engine::TextAsset>("a")->text(), "high");
}

TEST_F(AssetBundleTest, ReadingAnAsyncResultEarlyFinishesTheLoad) {
    auto request = engine::AssetBundle::LoadFromMemoryAsync(BundleBuilder("early.9").AddText("a", "x").Build());
    EXPECT_FALSE(request->isDone());
    // Asking for the bundle before it is ready finishes the load within this call, without a frame
    // in between.
    const auto bundle = request->assetBundle();
    EXPECT_TRUE(bundle);
    EXPECT_TRUE(request->isDone());
    // These frames give the regular completion time to arrive. It must not replace the bundle that
    // was already handed out.
    StepFrames(3);
    EXPECT_EQ(request->assetBundle(), bundle) << "the hand-back later changes nothing";

    auto assets = bundle->LoadAssetAsync("a");
    Step();
    EXPECT_EQ(assets->asset(), bundle->LoadAsset("a"));
}

TEST_F(AssetBundleTest, AsyncAssetLoadsRunOnTheLoadingThread) {
    // The stream is moved into the bundle, which can go on reading from it when assets are asked
    // for later.
    auto bundle = engine::AssetBundle::LoadFromStream(std::make_unique<engine::MemoryStream>(everyKind()));
    ASSERT_TRUE(bundle);
    auto one = bundle->LoadAssetAsync("atlas", engine::AssetType::Of<engine::Texture2D>());
    auto all = bundle->LoadAllAssetsAsync(engine::AssetType::Of<engine::Shader>());
    // A name that isn't in the bundle must still lead to a finished request, with a null asset;
    // otherwise the wait below would not end in success.
    auto miss = bundle->LoadAssetAsync("nothing");
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return one->isDone() && all->isDone() && miss->isDone(); }));
    EXPECT_EQ(one->asset()->name(), "atlas");
    EXPECT_EQ(all->allAssets().size(), 1u);
    EXPECT_EQ(miss->asset(), nullptr);
}

// Notes in Awake whether its label was already filled in, which tells the prefab test the order of
// the two.
class Tagger final : public engine::Component {
public:
    std::string label;
    bool sawLabelAtAwake = false;
    void Awake() override { sawLabelAtAwake = !label.empty(); }
};

TEST_F(AssetBundleTest, PrefabsInstantiateThroughTheComponentRegistry) {
    engine::ComponentRegistry::Register("Tagger", [](engine::GameObject& object, const auto& fields) {
        // The label is assigned after AddComponent has returned, yet Awake is expected to see it.
        // Instantiate therefore has to hold Awake back until the fields are set.
        object.AddComponent<Tagger>()->label = fields.at("label");
    });
    // "Unknown" is not registered. The child must be made all the same, with its tag and inactive
    // state, and the component is reported once.
    engine::Prefab::Node child{"Child", false, 5, "Player", {{"Unknown", {}}}, {}};
    const engine::Prefab prefab({"Hero", true, 3, "Untagged", {{"Tagger", {{"label", "hi"}}}}, {child}});

    auto* hero = prefab.Instantiate();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->layer, 3);
    auto* tagger = hero->GetComponent<Tagger>();
    ASSERT_TRUE(tagger);
    EXPECT_TRUE(tagger->sawLabelAtAwake) << "fields are set before Awake";
    ASSERT_EQ(hero->transform()->childCount(), 1);
    auto* made = hero->transform()->children()[0]->gameObject();
    EXPECT_EQ(made->tag, "Player");
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(logged.size(), 1u) << "the unknown component is reported";
}

} // namespace
