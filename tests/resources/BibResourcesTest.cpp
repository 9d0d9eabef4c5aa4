// test-labels: threads
#include "resources/BibResources.h"

#include "engine/app/Application.h"
#include "engine/assets/Font.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "foundation/Debuger.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepWhileLoading.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/ContainerBuilder.h"

#include <gmock/gmock.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Tells the two sources of resources apart by content: LocalConfig exists in both with different
// texts, while channel exists only among the packaged files.
class BibResourcesTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::File::WriteAllText(packageFolder() / "Resources" / "channel.txt", "packaged channel");
        engine::File::WriteAllText(packageFolder() / "Resources" / "LocalConfig.txt", "packaged config");
    }

    // Not part of SetUp, so a test can also run without a container. The bundle has a text, a
    // shader with a pass tag and a font of three bytes, which lets tests check type as well as
    // origin.
    void packContainer() {
        const auto res = nolt::pack::BundleBuilder("_res_data.9")
                             .AddText("LocalConfig", "bundled config")
                             .Add(engine::Shader("UI/Default", {"UniversalForward"}))
                             .Add(engine::Font("Fonts/SIYUANHEITI", Bytes{1, 2, 3}))
                             .Build();
        nolt::pack::ContainerBuilder builder({"", true, true, false, {}});
        builder.Add("_res_data.9", res);
        builder.Write(packageFolder() / "StreamingAssets");
    }

    // Compares whole messages, so the wording, the resource name and the type name in the log are
    // all fixed by these tests.
    static bool logged(const std::string& text) { return nolt::test::LogCapture::LoggedExactly(text); }
};

TEST_F(BibResourcesTest, TheResourceBundleComesFirstThenThePackagedResources) {
    packContainer();
    EXPECT_EQ(nolt::BibResources::ResName(), "_res_data.9");
    EXPECT_EQ(nolt::BibResources::Load<engine::TextAsset>("LocalConfig")->text(), "bundled config");
    // The bundle has no channel, so the synchronous load goes on to the packaged resources.
    EXPECT_EQ(nolt::BibResources::Load<engine::TextAsset>("channel")->text(), "packaged channel");
    EXPECT_EQ(nolt::BibResources::Load<engine::Font>("Fonts/SIYUANHEITI")->size(), 3u);
    // The type is part of the lookup: LocalConfig is a text in both places, so asking for a font
    // gives null and logs the name together with the type asked for.
    EXPECT_EQ(nolt::BibResources::Load<engine::Font>("LocalConfig"), nullptr) << "the name exists, the type does not";
    EXPECT_TRUE(logged("BibResource failed to load resources LocalConfig Font"));
    EXPECT_EQ(nolt::BibResources::Load<engine::TextAsset>("nothing"), nullptr);
    EXPECT_TRUE(logged("BibResource failed to load resources nothing TextAsset"));
}

TEST_F(BibResourcesTest, WithoutAContainerThePackagedResourcesServe) {
    EXPECT_EQ(nolt::BibResources::Load<engine::TextAsset>("LocalConfig")->text(), "packaged config");
    // With no bundle to search, the shader can only come from those registered with the engine; a
    // name unknown there gives null.
    engine::Shader::AddBuiltin(std::make_shared<engine::Shader>("UI/Default"));
    EXPECT_TRUE(nolt::BibResources::FindShader("UI/Default"));
    EXPECT_EQ(nolt::BibResources::FindShader("Missing"), nullptr);
}

TEST_F(BibResourcesTest, ShadersComeFromTheBundleElseFromTheEngine) {
    packContainer();
    const auto builtin = std::make_shared<engine::Shader>("Pipeline/Blur");
    engine::Shader::AddBuiltin(builtin);
    // Registered without pass tags under the same name as the bundled shader, so the tag checked
    // below shows which of the two was returned.
    engine::Shader::AddBuiltin(std::make_shared<engine::Shader>("UI/Default"));
    const auto bundled = nolt::BibResources::FindShader("UI/Default");
    ASSERT_TRUE(bundled);
    EXPECT_THAT(bundled->passTags(), testing::ElementsAre("UniversalForward")) << "the bundle's, not the engine's";
    // The bundle lacks this one, and the very object registered above must come back, not a copy.
    EXPECT_EQ(nolt::BibResources::FindShader("Pipeline/Blur"), builtin);
}

TEST_F(BibResourcesTest, UnloadForgetsTheBundleAndItsShaders) {
    packContainer();
    // Held across the unload on purpose: its IsUnloaded flag is read afterwards, and while it is
    // alive the shader found later cannot have the same address.
    const auto before = nolt::BibResources::FindShader("UI/Default");
    nolt::BibResources::Unload(before);
    EXPECT_TRUE(before->IsUnloaded()) << "unloaded with its objects";
    // No explicit reopening is needed, as the next lookup opens the bundle again. A shader map
    // that kept its old entry would return the unloaded object here.
    const auto after = nolt::BibResources::FindShader("UI/Default");
    ASSERT_TRUE(after);
    EXPECT_NE(after, before) << "the shader map was cleared, so the reopened bundle serves";
    EXPECT_FALSE(after->IsUnloaded());
}

// Unlike the synchronous load, the asynchronous one chooses a single source: the packaged
// resources when there is no container, and otherwise the bundle alone, without falling back for a
// name it lacks.
TEST_F(BibResourcesTest, AsyncLoadsUseTheBundleWhenThereIsOne) {
    auto packaged = nolt::BibResources::LoadAsync<engine::TextAsset>("channel");
    EXPECT_FALSE(packaged->isDone());
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return packaged->isDone(); }));
    EXPECT_EQ(packaged->asset<engine::TextAsset>()->text(), "packaged channel") << "no container: packaged resources";

    // Resetting the world and running SetUp by hand gives the second half the start of a new test,
    // with the packaged files written before the container is added.
    engine::World::Reset();
    SetUp();
    packContainer();
    auto bundled = nolt::BibResources::LoadAsync<engine::TextAsset>("LocalConfig");
    auto notInBundle = nolt::BibResources::LoadAsync<engine::TextAsset>("channel");
    ASSERT_TRUE(nolt::test::StepWhileLoading([&] { return bundled->isDone() && notInBundle->isDone(); }));
    EXPECT_EQ(bundled->asset<engine::TextAsset>()->text(), "bundled config");
    // The request for a missing name does finish, with a null asset, so the wait above ends for
    // both.
    EXPECT_EQ(notInBundle->asset(), nullptr) << "with the bundle, only the bundle serves asynchronous loads";
}

TEST_F(BibResourcesTest, TheEditorUsesOnlyThePackagedResources) {
    // The container is there on purpose: under the editor platform it has to be ignored, and
    // LocalConfig must give the packaged text.
    packContainer();
    engine::ApplicationSettings settings;
    settings.platform = engine::RuntimePlatform::LinuxEditor;
    ConfigureApplication(settings);
    EXPECT_EQ(nolt::BibResources::Load<engine::TextAsset>("LocalConfig")->text(), "packaged config");
    EXPECT_THAT(nolt::BibResources::ResFullPaths(),
                testing::ElementsAre(packageFolder().string() + "/Res", packageFolder().string() + "/Pipeline/Res"));
}

} // namespace
