/*
 * Checks the static ShaderList functions that choose the pipeline asset, resize the screen, find
 * shaders and pick a render texture format. Quality and shader lookups go through the ShaderList
 * component in the scene, while the resolution and format tests run without one. Results land in
 * global state, namely QualitySettings, Screen and PipelineConfigExtension, so the tests read them
 * back from there. A refused call must leave that state as it was, which is why several tests
 * first set a good value and then try bad ones.
 */
#include "rendering/ShaderList.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsCaps.h"
#include "engine/render/QualitySettings.h"
#include "rendering/PipelineConfigExtension.h"
#include "rendering/PipelineSetupError.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::GraphicsFormat;
using nolt::PipelineConfigExtension;
using nolt::ShaderList;
using Quality = PipelineConfigExtension::Quality;

class ShaderListTest : public nolt::test::FreshWorld {
protected:
    // The shader array stays empty here; a test that needs shaders has to fill it before the first
    // Find, because that call fixes the map.
    ShaderList* AddList() {
        auto* list = engine::GameObject::Create("Shaders")->AddComponent<ShaderList>();
        list->lowQualityPipelineAsset = low;
        list->middleQualityPipelineAsset = middle;
        list->highQualityPipelineAsset = high;
        return list;
    }

    // The fixture shares ownership of the assets, so a test can clear a field of the list and
    // still inspect the asset's flags.
    std::shared_ptr<engine::RenderPipelineAsset> low = std::make_shared<engine::RenderPipelineAsset>("low");
    std::shared_ptr<engine::RenderPipelineAsset> middle = std::make_shared<engine::RenderPipelineAsset>("middle");
    std::shared_ptr<engine::RenderPipelineAsset> high = std::make_shared<engine::RenderPipelineAsset>("high");
};

TEST_F(ShaderListTest, PipelineQualityPicksTheLevelsAssetAndBatchesTheHighAssetOnly) {
    AddList();
    struct Case {
        int level;
        const char* asset;
        Quality quality;
    };
    for (const auto& c :
         {Case{0, "low", Quality::Low}, Case{1, "middle", Quality::Middle}, Case{2, "high", Quality::High}}) {
        // The flags are cleared in each round, since the previous round left batching on for the
        // high asset and would hide a call that failed to set it.
        low->supportsDynamicBatching = middle->supportsDynamicBatching = high->supportsDynamicBatching = false;
        ShaderList::SetPipelineQuality(c.level);
        ASSERT_TRUE(engine::QualitySettings::renderPipeline()) << c.level;
        EXPECT_EQ(engine::QualitySettings::renderPipeline()->name(), c.asset) << c.level;
        // Batching goes to the high asset at all three levels, even when the low or middle asset
        // is the active one.
        EXPECT_TRUE(high->supportsDynamicBatching) << c.level;
        EXPECT_FALSE(low->supportsDynamicBatching || middle->supportsDynamicBatching) << c.level;
        EXPECT_EQ(PipelineConfigExtension::quality(), c.quality) << c.level;
    }
}

TEST_F(ShaderListTest, PipelineQualityChangesNothingForAnUnknownLevelOrAMissingSetUp) {
    // The level is checked before the list is looked for: 5 returns quietly although no list
    // exists, while the valid level 1 gets as far as the lookup and throws.
    ShaderList::SetPipelineQuality(5);
    EXPECT_FALSE(engine::QualitySettings::renderPipeline()) << "with no list an unknown level is still no error";
    EXPECT_THROW(ShaderList::SetPipelineQuality(1), nolt::PipelineSetupError);

    auto* list = AddList();
    ShaderList::SetPipelineQuality(1);
    // These are the nearest values outside the valid range of 0 to 2, one on each side. The
    // pipeline set just before must survive both.
    for (const int level : {-1, 3}) {
        ShaderList::SetPipelineQuality(level);
        EXPECT_EQ(engine::QualitySettings::renderPipeline(), middle) << level;
        EXPECT_EQ(PipelineConfigExtension::quality(), Quality::Middle) << level;
    }
    list->lowQualityPipelineAsset = nullptr;
    // The successful call above switched this flag on. Clearing it shows that the failing call
    // throws before it touches batching, so no half-applied quality remains.
    high->supportsDynamicBatching = false;
    try {
        ShaderList::SetPipelineQuality(0);
        ADD_FAILURE() << "an empty asset field was accepted";
    } catch (const nolt::PipelineSetupError& e) {
        EXPECT_STREQ(e.what(), "SetPipelineQuality: ShaderList.lowQualityPipelineAsset is not set");
    }
    EXPECT_EQ(engine::QualitySettings::renderPipeline(), middle);
    EXPECT_FALSE(high->supportsDynamicBatching);

    // The fixture still owns the assets, so the throw below comes from the missing list and not
    // from a missing asset.
    engine::Object::Destroy(list->gameObject());
    EXPECT_THROW(ShaderList::SetPipelineQuality(2), nolt::PipelineSetupError) << "a destroyed list is no instance";
}

// At the starting quality the texture is built to match the new screen size, with depth but
// without mipmaps or multisampling.
TEST_F(ShaderListTest, ResolutionRebuildsTheScreenAgentTextureExceptAtLowQuality) {
    ShaderList::SetResolution(1280, 720);
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    const auto first = PipelineConfigExtension::ScreenAgentRT();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "_screen_agent_");
    const auto& desc = first->descriptor();
    EXPECT_EQ(desc.width, 1280);
    EXPECT_EQ(desc.height, 720);
    EXPECT_EQ(desc.depthBufferBits, 32);
    EXPECT_EQ(desc.graphicsFormat, engine::GraphicsCaps::GetGraphicsFormat(engine::DefaultFormat::LDR));
    EXPECT_FALSE(desc.useMipMap || desc.autoGenerateMips);
    EXPECT_EQ(desc.msaaSamples, 1);

    // quality() returns a reference, so the level can be set directly, without a list or a
    // pipeline asset.
    PipelineConfigExtension::quality() = Quality::Low;
    ShaderList::SetResolution(800, 600);
    EXPECT_FALSE(PipelineConfigExtension::ScreenAgentRT()) << "low quality has no screen-agent texture";
    // The test still holds a pointer to the old texture, so this shows that it was destroyed
    // explicitly and not merely released by its last owner.
    EXPECT_TRUE(first->IsDestroyed());
}

// Both ways in are tried with the same sizes, and each must name itself at the start of its
// message. The table has each side at 0 and below 0 on its own, so a check of only one side, or of
// the product alone, would be noticed: -1 x 720 and 0 x 720 fail on width, 1280 x -720 on height.
TEST_F(ShaderListTest, ASizeWithoutAreaIsRefusedAndTheScreenAndItsTextureStay) {
    ShaderList::SetResolution(1280, 720);
    const auto kept = PipelineConfigExtension::ScreenAgentRT();
    ASSERT_TRUE(kept);
    const struct {
        int width, height;
        const char* message;
    } cases[] = {
        {0, 720, "0 x 720 has no area; width and height must be at least 1"},
        {1280, 0, "1280 x 0 has no area; width and height must be at least 1"},
        {-1, 720, "-1 x 720 has no area; width and height must be at least 1"},
        {1280, -720, "1280 x -720 has no area; width and height must be at least 1"},
        {0, 0, "0 x 0 has no area; width and height must be at least 1"},
    };
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        try {
            ShaderList::SetResolution(c.width, c.height);
            ADD_FAILURE() << size << " was accepted";
        } catch (const nolt::PipelineSetupError& e) {
            EXPECT_EQ(e.what(), std::string("SetResolution: ") + c.message);
        }
        try {
            ShaderList::UpdateScreenAgentRT(c.width, c.height);
            ADD_FAILURE() << size << " was accepted";
        } catch (const nolt::PipelineSetupError& e) {
            EXPECT_EQ(e.what(), std::string("UpdateScreenAgentRT: ") + c.message);
        }
        EXPECT_EQ(engine::Screen::width(), 1280) << size;
        EXPECT_EQ(engine::Screen::height(), 720) << size;
        // Comparing the pointers shows that the texture was not rebuilt, even at the same size.
        EXPECT_EQ(PipelineConfigExtension::ScreenAgentRT(), kept) << size;
        EXPECT_FALSE(kept->IsDestroyed()) << size;
    }
}

TEST_F(ShaderListTest, ShadersAreFoundInTheListMappedOnceElseByTheEngine) {
    const auto builtin = std::make_shared<engine::Shader>("Blur");
    engine::Shader::AddBuiltin(builtin);
    // This lookup runs before any list exists and must not fix an empty map, or the shaders listed
    // below would not be found.
    EXPECT_EQ(ShaderList::Find("Blur"), builtin) << "no list: the engine's lookup";

    auto* list = AddList();
    const auto first = std::make_shared<engine::Shader>("Game/PostPrecessing/RadialBlur");
    const auto second = std::make_shared<engine::Shader>("Game/PostPrecessing/RadialBlur");
    // The null entry between the two stands for an unfilled slot and has to be skipped when the
    // map is built. The second shader has the same name and replaces the first.
    list->shaders = {first, nullptr, second};
    EXPECT_EQ(ShaderList::Find("Game/PostPrecessing/RadialBlur"), second) << "a later shader of a name wins";
    EXPECT_EQ(ShaderList::Find("Blur"), builtin);
    list->shaders.push_back(std::make_shared<engine::Shader>("Late"));
    // The name is in neither the finished map nor the engine's built-in shaders, so the result is
    // null.
    EXPECT_EQ(ShaderList::Find("Late"), nullptr) << "the map is built once";
}

TEST_F(ShaderListTest, RenderTextureFormatFollowsHdrAlphaAndBlendSupport) {
    struct Case {
        bool hdr, alpha, packedBlends, halfBlends;
        GraphicsFormat expected;
    };
    const auto ldr = engine::GraphicsCaps::GetGraphicsFormat(engine::DefaultFormat::LDR);
    const auto hdr = engine::GraphicsCaps::GetGraphicsFormat(engine::DefaultFormat::HDR);
    // Without HDR the blend flags do not matter. With HDR the packed format comes first, but it
    // has no alpha channel, so a request for alpha goes to the half-float format, as does a packed
    // format that cannot blend. If neither can blend, the platform's default HDR format is used.
    const Case cases[] = {
        {false, false, true, true, ldr},
        {true, false, true, true, GraphicsFormat::B10G11R11_UFloatPack32},
        {true, true, true, true, GraphicsFormat::R16G16B16A16_SFloat},
        {true, false, false, true, GraphicsFormat::R16G16B16A16_SFloat},
        {true, false, false, false, hdr},
    };
    for (const auto& c : cases) {
        // Blend support is global, so both formats are set in each round and no answer depends on
        // the case before.
        engine::GraphicsCaps::SetBlendSupport(GraphicsFormat::B10G11R11_UFloatPack32, c.packedBlends);
        engine::GraphicsCaps::SetBlendSupport(GraphicsFormat::R16G16B16A16_SFloat, c.halfBlends);
        EXPECT_EQ(ShaderList::MakeRenderTextureGraphicsFormat(c.hdr, c.alpha), c.expected)
            << "hdr " << c.hdr << " alpha " << c.alpha << " packed " << c.packedBlends << " half " << c.halfBlends;
    }
}

} // namespace
