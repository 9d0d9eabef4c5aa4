#include "startup/NoltPopupPanel.h"

#include "engine/app/Screen.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "resources/NoltAssetTable.h"
#include "resources/NoltGameAsset.h"
#include "resources/NoltResManager.h"
#include "tests/startup/StartupWorld.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nolt::NoltPopupPanel;

class NoltPopupPanelTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        UseSamplePackage();
        SpeakEnglish();
        popup = NoltPopupPanel::CreateInstance();
    }
    // The buttons a player can click now.
    std::vector<std::string> clickable() const {
        std::vector<std::string> names;
        for (const auto& button : {popup->m_close, popup->m_cancelBtn, popup->m_confirmBtn, popup->m_centerYes}) {
            if (button && button->onStage()) {
                names.push_back(button->name);
            }
        }
        return names;
    }
    std::vector<std::string> answers;
};

TEST_F(NoltPopupPanelTest, OneOrTwoAnswersAndEachClickHidesBeforeItsAction) {
    EXPECT_EQ(engine::ui::UIPackage::GetByName("Common"), nullptr) << "nothing is built before the first question";
    bool hiddenWhenRun = false;
    popup->ShowTip(
        "restart",
        [&] {
            hiddenWhenRun = !popup->window->visible();
            answers.push_back("yes");
        },
        nullptr);
    EXPECT_EQ(clickable(), std::vector<std::string>{"centerYes"});
    EXPECT_EQ(popup->m_tipLabel->text(), "restart");
    EXPECT_EQ(popup->window->sortingOrder(), 20);
    ASSERT_TRUE(popup->m_centerYes->FireClick());
    EXPECT_TRUE(hiddenWhenRun);
    EXPECT_TRUE(clickable().empty());

    popup->ShowTip(
        "retry?", [&] { answers.push_back("yes"); }, [&] { answers.push_back("no"); });
    EXPECT_EQ(clickable(), (std::vector<std::string>{"close", "cancelBtn", "confirmBtn"}));
    ASSERT_TRUE(popup->m_close->FireClick());
    popup->ShowTip(
        "retry?", [&] { answers.push_back("yes"); }, [&] { answers.push_back("no"); });
    ASSERT_TRUE(popup->m_cancelBtn->FireClick());
    popup->ShowTip(
        "retry?", [&] { answers.push_back("yes"); }, [&] { answers.push_back("no"); });
    ASSERT_TRUE(popup->m_confirmBtn->FireClick());
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no", "no", "yes"}));
    EXPECT_FALSE(popup->m_confirmBtn->FireClick()) << "a hidden window takes no clicks";
}

TEST_F(NoltPopupPanelTest, AQuestionAskedFromAnAnswerStaysOpen) {
    popup->ShowTip(
        "first",
        [&] {
            popup->ShowTip(
                "second", [&] { answers.push_back("second"); }, nullptr);
        },
        nullptr);
    ASSERT_TRUE(popup->m_centerYes->FireClick());
    EXPECT_TRUE(popup->window->visible());
    EXPECT_EQ(popup->m_tipLabel->text(), "second");
    ASSERT_TRUE(popup->m_centerYes->FireClick());
    EXPECT_EQ(answers, std::vector<std::string>{"second"});
}

TEST_F(NoltPopupPanelTest, TextsComeFromTheLanguageTableUnlessSetAfterTheQuestion) {
    popup->ShowTip(
        "q", [] {}, [] {});
    EXPECT_EQ(popup->m_txtTitle->text(), "Notice");
    EXPECT_EQ(popup->m_confirmBtn->title, "Confirm");
    EXPECT_EQ(popup->m_cancelBtn->title, "Cancel");
    EXPECT_EQ(popup->m_centerYes->title, "OK");
    popup->SetButtonStr("Update", "Download", "Later");
    EXPECT_EQ(popup->m_txtTitle->text(), "Update");
    EXPECT_EQ(popup->m_confirmBtn->title, "Download");
    EXPECT_EQ(popup->m_centerYes->title, "Download");
    EXPECT_EQ(popup->m_cancelBtn->title, "Later");
    popup->ShowTip(
        "q", [] {}, [] {});
    EXPECT_EQ(popup->m_confirmBtn->title, "Confirm") << "each question puts the table's texts back";
}

TEST_F(NoltPopupPanelTest, TheWindowCoversTheRootAndDisposeGivesEverythingBack) {
    engine::Screen::SetResolution(1024, 768);
    popup->ShowTip("q", nullptr, nullptr);
    auto& root = engine::ui::GRoot::inst();
    EXPECT_FLOAT_EQ(popup->window->width(), 1280);
    EXPECT_FLOAT_EQ(popup->window->height(), 960);
    engine::Screen::SetResolution(1920, 1080);
    Step();
    EXPECT_FLOAT_EQ(popup->window->height(), 720) << "the size follows the root";

    auto& table = nolt::NoltResManager::Singleton().loadedAssetsMap;
    ASSERT_NE(table.Find("common_fui"), nullptr);
    EXPECT_EQ(table.Find("common_fui")->refNum(), 1);
    ASSERT_TRUE(popup->m_centerYes->FireClick()) << "an empty action only closes";
    popup->Dispose();
    EXPECT_EQ(root.numChildren(), 0);
    EXPECT_EQ(table.Find("common_fui")->refNum(), 0);
    EXPECT_EQ(engine::ui::UIPackage::GetByName("Common"), nullptr);
}

} // namespace
