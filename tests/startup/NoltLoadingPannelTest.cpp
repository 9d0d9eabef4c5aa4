#include "startup/NoltLoadingPannel.h"

#include "engine/app/Screen.h"
#include "engine/io/File.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "resources/NoltAssetTable.h"
#include "resources/NoltGameAsset.h"
#include "resources/NoltResManager.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltVersionConfig.h"
#include "tests/startup/StartupWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using nolt::NoltLoadingPannel;

class NoltLoadingPannelTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        UseSamplePackage();
        startGame();
        nolt::NoltVersionConfig::Singleton().LoadingBgNum = 1;
    }
    void channel(const std::string& name) {
        engine::File::WriteAllText(packageFolder() / "Resources" / "channel.txt",
                                   R"({"current": ")" + name + R"(", ")" + name + R"(": "5"})");
        nolt::NoltChannelManager::Init();
    }
    static nolt::NoltGameAsset* record(const std::string& name) {
        return nolt::NoltResManager::Singleton().loadedAssetsMap.Find(name);
    }
};

TEST_F(NoltLoadingPannelTest, BuildsTheScreenAndShowsTheLineAfterOneFrame) {
    auto loading = NoltLoadingPannel::CreateInstance();
    ASSERT_TRUE(loading->window);
    auto& root = engine::ui::GRoot::inst();
    EXPECT_EQ(root.GetChildIndex(*loading->window), 0);
    EXPECT_EQ(loading->window->sortingOrder(), 10);
    auto backdrop = loading->window->GetChildAt(0);
    ASSERT_TRUE(backdrop->asGraph());
    EXPECT_EQ(backdrop->asGraph()->fillColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(loading->window->GetChildAt(1), loading->bgImg);
    EXPECT_EQ(loading->txt->alpha(), 0);
    EXPECT_EQ(loading->txt->font(), NoltLoadingPannel::kTipFont);
    EXPECT_FALSE(loading->bgImg->texture);
    EXPECT_FALSE(loading->loadingProgress->visible()) << "the bar stays hidden";
    EXPECT_EQ(loading->loadingProgress->value(), -100);

    Step();
    EXPECT_EQ(loading->txt->alpha(), 1);
    ASSERT_TRUE(loading->bgImg->texture) << "the first background";
    EXPECT_EQ(loading->bgImg->texture->name(), "ui_dl_loading_1");
    loading->Tip("Checking for updates...");
    EXPECT_EQ(loading->txt->text(), "Checking for updates...");
}

TEST_F(NoltLoadingPannelTest, ProgressStartsOneRotationEveryFiveSeconds) {
    auto loading = NoltLoadingPannel::CreateInstance();
    Step();
    const auto picks = [&] { return loading->resList->size(); };
    const auto first = picks();
    StepFrames(2, 5.0f);
    EXPECT_EQ(picks(), first) << "no rotation before progress is reported";
    loading->SetProgress(0);
    loading->SetProgress(0.5f);
    EXPECT_NEAR(loading->loadingProgress->value(), 50, 1e-4);
    loading->SetProgress(0.5f);
    Step(4.9f);
    EXPECT_EQ(picks(), first);
    Step(0.2f);
    EXPECT_EQ(picks(), first + 1) << "one rotation, not one per call";
    Step(5.1f);
    EXPECT_EQ(picks(), first + 2) << "and the next one 5 s later";
    loading->SetProgress(0.2f);
    EXPECT_NEAR(loading->loadingProgress->value(), 20, 1e-4) << "going back is set at once";
}

TEST_F(NoltLoadingPannelTest, AMissingPictureFallsBackAndThePictureCoversTheScreen) {
    channel("fenlo_ios_official");
    const struct {
        int width, height;
        float scale;
    } cases[] = {
        {1024, 768, 1.25f},           // 4:3 fits the width: 1280 / 1024
        {2000, 1000, 1440.0f / 1024}, // 2:1 covers: the larger of 1440 / 1024 and 720 / 576
    };
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        auto loading = NoltLoadingPannel::CreateInstance();
        Step();
        ASSERT_TRUE(loading->bgImg->texture);
        EXPECT_EQ(loading->bgImg->texture->name(), "ui_dl_loading_1") << "ui_dl_loading_17 is not in the package";
        EXPECT_EQ(*loading->resList, (std::vector<std::string>{"loading_fui", "ui_dl_loading_17", "ui_dl_loading_1"}));
        EXPECT_FLOAT_EQ(loading->bgImg->scaleX(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(loading->bgImg->scaleY(), c.scale);
        EXPECT_FLOAT_EQ(loading->bgImg->width(), 1024);
        EXPECT_TRUE(loading->bgImg->pivotAsAnchor());
        EXPECT_FLOAT_EQ(loading->bgImg->x(), engine::ui::GRoot::inst().width() / 2);
        EXPECT_FLOAT_EQ(loading->bgImg->y(), engine::ui::GRoot::inst().height() / 2);
        loading->Dispose();
    }
}

TEST_F(NoltLoadingPannelTest, DisposeGivesEveryReferenceBackAndStopsTheRotation) {
    auto loading = NoltLoadingPannel::CreateInstance();
    Step();
    loading->SetProgress(0);
    Step(5.1f);
    ASSERT_NE(record("ui_dl_loading_1"), nullptr);
    EXPECT_EQ(record("ui_dl_loading_1")->refNum(), 2) << "every pick takes a reference";
    loading->Dispose();
    EXPECT_EQ(record("ui_dl_loading_1")->refNum(), 0);
    EXPECT_EQ(record("loading_fui")->refNum(), 0);
    EXPECT_EQ(engine::ui::UIPackage::GetByName("Loading"), nullptr);
    EXPECT_EQ(engine::ui::GRoot::inst().numChildren(), 0);
    Step(10);
    EXPECT_EQ(record("ui_dl_loading_1")->refNum(), 0) << "no pick after Dispose";
}

TEST(NoltLoadingPannel, PicksTheBackgroundByChannel) {
    const struct {
        const char* channel;
        const char* channelNum;
        int n;
        const char* picture;
    } cases[] = {
        {"yvra_az_nosdk", "1", 3, "ui_dl_loading_40"},
        {"yvra_az_nosdk_x", "2", 3, "ui_dl_loading_40"},
        {"yvra_az_nosdk_x", "1", 3, "ui_dl_loading_15"},
        {"nosdk_store_ios", "8", 3, "ui_dl_loading_25"},
        {"nosdk_store_ios_a", "9", 3, "ui_dl_loading_28"},
        {"nosdk_store_ios", "1", 3, "ui_dl_loading_23"},
        {"fenlo_ios_official", "2", 3, "ui_dl_loading_17"},
        {"yvra_cn", "2", 3, "ui_dl_loading_19"},
        {"yvra_cn", "3", 3, "ui_dl_loading_20"},
        {"yvra_cn", "4", 3, "ui_dl_loading_22"},
        {"yvra_cn", "6", 3, "ui_dl_loading_27"},
        {"yvra_cn", "7", 3, "ui_dl_loading_27"},
        {"yvra_cn", "81", 3, "ui_dl_loading_36"},
        {"yvra_cn", "9", 3, "ui_dl_loading_39"},
        {"yvra_cn", "", 3, "ui_dl_loading_15"},
        {"fenlo_cn", "1", 3, "ui_dl_loading_3"},
        {"fenlo_global", "1", 3, "ui_dl_loading_15"},
        {"official", "1", 4, "ui_dl_loading_4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoltLoadingPannel::BackgroundName(c.channel, c.channelNum, c.n), c.picture)
            << c.channel << " " << c.channelNum;
    }
}

} // namespace
