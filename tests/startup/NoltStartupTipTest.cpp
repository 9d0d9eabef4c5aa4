#include "startup/NoltStartupTip.h"

#include "engine/app/Application.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "foundation/Debuger.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltLanguageConfig.h"
#include "tests/startup/StartupWorld.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using nolt::NoltLanguageConfig;
using nolt::NoltStartupTip;

class NoltStartupTipTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        UseSamplePackage();
        SpeakEnglish();
    }
    static NoltStartupTip& tip() { return NoltStartupTip::Singleton(); }
};

TEST_F(NoltStartupTipTest, ProgressLinesFormatLoadedAndTotalSizes) {
    InstallViews();
    NoltLanguageConfig::updatingResParam() = "res {0}|{1}|{2}";
    NoltLanguageConfig::downloadNewVersionParam() = "app {0}|{1}|{2}";
    const struct {
        const char* seg;
        float progress;
        double total;
        bool hide;
        std::string line;
        double bar;
    } cases[] = {
        {"NoltForceFileList", 0.5f, 300, false, "res [color=#d7d2c5]150.00[/color]|300|K", 50},
        {"NoltForceFileList", 0.25f, 2048, false, "res [color=#d7d2c5]0.50[/color]|2|M", 25},
        {"NoltForceFileList", 1.5f, 300, false, "res [color=#d7d2c5]300.00[/color]|300|K", 100},
        {"NoltForceFileList", 0.5f, 512, false, "res [color=#d7d2c5]256.00[/color]|512|K", 50},
        {"NoltForceFileList", 0.5f, 300, true, NoltLanguageConfig::loadingRes(), -100},
        {"NoltApplicationUpdater", 0, 4096, false, NoltLanguageConfig::downloadNewVersion(), 0},
        {"NoltApplicationUpdater", 0.5f, 4096, false, "app [color=#d7d2c5]2.00[/color]|4|M", 50},
        {"NoltApplicationUpdater", 0.5f, 4096, true, "app [color=#d7d2c5]2.00[/color]|4|M", -100},
        {"NoltVersionConfig", 0, 0, true, NoltLanguageConfig::checkForUpdate(), -100},
    };
    for (const auto& c : cases) {
        tip().TipProgress(c.seg, c.progress, c.total, c.hide);
        Step(0.3f); // small steps forward are tweened
        EXPECT_EQ(loading->txt->text(), c.line) << c.seg << " " << c.progress << " of " << c.total;
        EXPECT_DOUBLE_EQ(loading->loadingProgress->value(), c.bar) << c.seg << " " << c.progress;
    }
    loading->Tip("unchanged");
    tip().TipProgress("NoltBackFileList", 0.5f, 300, false);
    EXPECT_EQ(loading->txt->text(), "unchanged") << "other callers show nothing";
}

TEST_F(NoltStartupTipTest, ForcedUpdateTipsTakeTheTextOfTheResourceLanguage) {
    InstallViews();
    const std::string tip = "english+Download {0} MB?;chinese+下载 {0} MB？;broken part";
    const struct {
        const char* language;
        std::string shown;
    } cases[] = {
        {"chinese", "下载 2 MB？"},
        {"french", "Download 2 MB?"},
    };
    for (const auto& c : cases) {
        nolt::NoltPathUtil::SetResLanguage(c.language);
        NoltStartupTip::Singleton().TipForceResUpdate("title", tip, 2048, [] {});
        EXPECT_EQ(popup->m_tipLabel->text(), c.shown) << c.language;
    }
    NoltLanguageConfig::SetDefaultLanguage("german");
    NoltStartupTip::Singleton().TipForceResUpdate("title", tip, 2048, [] {});
    EXPECT_EQ(popup->m_tipLabel->text(), "english+Download 2 MB?;chinese+下载 2 MB？;broken part")
        << "no part for either language: the whole tip";
    nolt::NoltPathUtil::SetResLanguage("english");
    EXPECT_EQ(NoltStartupTip::PickLanguageVariant("english+a;english+b"), "b") << "the last part of a language";
    NoltStartupTip::Singleton().TipForceResUpdate("title", "{0} {1} {", 1024, [] {});
    EXPECT_EQ(popup->m_tipLabel->text(), "1 {1} {") << "stray braces stay as they are";

    int downloads = 0;
    NoltStartupTip::Singleton().TipForceResUpdate("title", tip, 2048, [&] { ++downloads; });
    ASSERT_TRUE(popup->m_confirmBtn->FireClick());
    EXPECT_EQ(downloads, 1);
    NoltStartupTip::Singleton().TipForceResUpdate("title", tip, 2048, [&] { ++downloads; });
    ASSERT_TRUE(popup->m_cancelBtn->FireClick());
    EXPECT_EQ(engine::Application::quitCount(), 1) << "refusing the forced update quits";
}

TEST_F(NoltStartupTipTest, QuestionsWhoseNoIsLeftEmptyQuitOnNo) {
    InstallViews();
    int retries = 0;
    tip().TipNoNetwork(
        "NoltVersionConfig", [&] { ++retries; }, nullptr);
    EXPECT_EQ(popup->m_tipLabel->text(), NoltLanguageConfig::neterror());
    ASSERT_TRUE(popup->m_confirmBtn->FireClick());
    EXPECT_EQ(retries, 1);
    tip().TipWriteFileError("NoltLocalConfig", nullptr, nullptr);
    EXPECT_EQ(popup->m_tipLabel->text(), NoltLanguageConfig::writeFileFailed());
    ASSERT_TRUE(popup->m_cancelBtn->FireClick());
    EXPECT_EQ(engine::Application::quitCount(), 1);
    tip().TipForRestartGame("maintenance", nullptr);
    EXPECT_FALSE(popup->m_cancelBtn->onStage()) << "one button";
    ASSERT_TRUE(popup->m_centerYes->FireClick());
    EXPECT_EQ(engine::Application::quitCount(), 2);

    tip().TipNewAppUpdate(
        3, 1, 1024, [] {}, nullptr);
    EXPECT_EQ(popup->m_tipLabel->text(), "Version 3 is available (installed: 1). Update now?");
    EXPECT_TRUE(popup->m_centerYes->onStage()) << "no answer for no: one button, and no quitting";
    ASSERT_TRUE(popup->m_centerYes->FireClick());
    EXPECT_EQ(engine::Application::quitCount(), 2);
}

TEST_F(NoltStartupTipTest, WithoutWindowsEveryPromptOnlyLogs) {
    int actions = 0;
    const auto count = [&] { ++actions; };
    tip().TipNoNetwork("NoltVersionConfig", count, count);
    tip().TipForRestartGame("restart please", count);
    tip().TipForceResUpdate("t", "english+x", 10, count);
    tip().TipProgress("NoltForceFileList", 0.5f, 300, false);
    tip().ShowLanguageSelect(nullptr, [&](const std::string&) { ++actions; });
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(engine::Application::quitCount(), 0);
    EXPECT_TRUE(LoggedExactly("NoltVersionConfig," + NoltLanguageConfig::neterror()));
    EXPECT_TRUE(LoggedExactly("restart please"));
    EXPECT_TRUE(LoggedExactly("english+x,10"));
    EXPECT_TRUE(LoggedExactly("LanguageSelect,Null"));
}

TEST_F(NoltStartupTipTest, DisposeViewClosesEveryWindow) {
    InstallViews();
    tip().TipForRestartGame("q", nullptr);
    EXPECT_EQ(engine::ui::GRoot::inst().numChildren(), 2);
    tip().DisposeView();
    EXPECT_FALSE(NoltStartupTip::popupView());
    EXPECT_FALSE(NoltStartupTip::loadingView());
    EXPECT_EQ(engine::ui::GRoot::inst().numChildren(), 0);
    EXPECT_EQ(engine::ui::UIPackage::GetByName("Common"), nullptr);
    EXPECT_EQ(engine::ui::UIPackage::GetByName("Loading"), nullptr);
}

} // namespace
