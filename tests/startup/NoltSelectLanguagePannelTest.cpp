#include "startup/NoltSelectLanguagePannel.h"
#include "engine/core/GameObject.h"

#include "engine/core/LayerMask.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/NoltAssetTable.h"
#include "resources/NoltGameAsset.h"
#include "resources/NoltResManager.h"
#include "startup/NoltLanguageConfig.h"
#include "startup/NoltPopupPanel.h"
#include "tests/startup/StartupWorld.h"

#include <string>
#include <vector>

namespace {

using nolt::NoltSelectLanguagePannel;

class NoltSelectLanguagePannelTest : public nolt::test::StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        UseSamplePackage();
        startGame();
        nolt::NoltLanguageConfig::LoadLanguage();
        window = NoltSelectLanguagePannel::CreateInstance();
    }
    void show(const char* array, const std::string& defaultLanguage) {
        window->Show(
            nolt::JSONNode::Parse(array),
            [this](const std::string& language) {
                chosen.push_back(language);
                hiddenWhenCalled = !window->panel->visible();
            },
            defaultLanguage);
    }
    std::shared_ptr<engine::ui::GButton> selectButton(int index) const {
        auto item = std::dynamic_pointer_cast<engine::ui::GComponent>(window->list->GetChildAt(index));
        return item ? item->GetChild<engine::ui::GButton>("selectBtn") : nullptr;
    }
    std::string title(int index) const {
        auto item = std::dynamic_pointer_cast<engine::ui::GComponent>(window->list->GetChildAt(index));
        return item ? item->GetChild("title")->text() : std::string();
    }

    static constexpr const char* kThree =
        R"([{"lan": "en", "title": "English"}, {"lan": "fr", "title": "Français"}, {"lan": "de", "title": "Deutsch"}])";
    std::shared_ptr<NoltSelectLanguagePannel> window;
    std::vector<std::string> chosen;
    bool hiddenWhenCalled = false;
};

TEST_F(NoltSelectLanguagePannelTest, ThePreselectionFollowsTheDefaultLanguage) {
    struct Case {
        const char* defaultLanguage;
        int selected;
    } cases[] = {{"fr", 1}, {"de", 2}, {"zh", 0}};
    for (const auto& c : cases) {
        show(kThree, c.defaultLanguage);
        EXPECT_EQ(window->mCurSelectIndex, c.selected) << c.defaultLanguage;
        ASSERT_EQ(window->list->numItems(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(selectButton(i)->selected, i == c.selected) << c.defaultLanguage << " item " << i;
        }
    }
    EXPECT_EQ(title(1), "Français");
    EXPECT_EQ(window->panel->sortingOrder(), 100);
}

TEST_F(NoltSelectLanguagePannelTest, TheChoiceIsReportedOnceOneFrameAfterTheWindowHid) {
    show(kThree, "en");
    ASSERT_TRUE(selectButton(2)->FireClick());
    EXPECT_TRUE(selectButton(2)->selected);
    EXPECT_FALSE(selectButton(0)->selected);
    ASSERT_TRUE(window->m_close->FireClick());
    EXPECT_FALSE(window->panel->visible());
    EXPECT_TRUE(chosen.empty()) << "not within the click";
    StepFrames(3);
    EXPECT_EQ(chosen, std::vector<std::string>{"de"});
    EXPECT_TRUE(hiddenWhenCalled);
}

TEST_F(NoltSelectLanguagePannelTest, AnEmptyListKeepsTheWindow) {
    show("[]", "en");
    ASSERT_TRUE(window->m_close->FireClick());
    StepFrames(3);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(window->panel->visible());
}

TEST_F(NoltSelectLanguagePannelTest, DisposingKeepsThePackageWhileThePopUpUsesIt) {
    auto popup = nolt::NoltPopupPanel::CreateInstance();
    popup->ShowTip(
        "question", [] {}, nullptr);
    show(kThree, "en");
    window->Dispose();
    EXPECT_TRUE(window->resList->empty());
    ASSERT_NE(engine::ui::UIPackage::GetByName("Common"), nullptr) << "the pop-up still shows";
    popup->Dispose();
    EXPECT_EQ(engine::ui::UIPackage::GetByName("Common"), nullptr);
}

TEST_F(NoltSelectLanguagePannelTest, TheWindowLivesOnItsOwnSceneObjectOnTheUILayer) {
    show(kThree, "en");
    auto* object = engine::GameObject::Find("selectLanguage");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->layer, engine::LayerMask::NameToLayer("UI"));
    EXPECT_EQ(object->GetComponent<NoltSelectLanguagePannel>(), window.get());
    EXPECT_TRUE(window->panel->visible());
}

TEST_F(NoltSelectLanguagePannelTest, TheWidgetsAndResourcesGoWithTheObject) {
    struct Case {
        const char* how;
        void (*end)(NoltSelectLanguagePannel&);
    } cases[] = {
        {"Dispose", [](NoltSelectLanguagePannel& w) { w.Dispose(); }},
        {"destroying the object",
         [](NoltSelectLanguagePannel&) { engine::Object::Destroy(engine::GameObject::Find("selectLanguage")); }},
    };
    auto& table = nolt::NoltResManager::Singleton().loadedAssetsMap;
    for (const auto& c : cases) {
        if (&c != cases) {
            window = NoltSelectLanguagePannel::CreateInstance();
        }
        show(kThree, "en");
        const auto panel = window->panel;
        ASSERT_NE(table.Find("common_fui"), nullptr) << c.how;
        EXPECT_EQ(table.Find("common_fui")->refNum(), 1) << c.how;
        c.end(*window);
        EXPECT_EQ(engine::GameObject::Find("selectLanguage"), nullptr) << c.how << ": at once";
        EXPECT_TRUE(panel->isDisposed()) << c.how;
        EXPECT_EQ(engine::ui::GRoot::inst().numChildren(), 0) << c.how;
        EXPECT_TRUE(window->resList->empty()) << c.how;
        EXPECT_EQ(table.Find("common_fui")->refNum(), 0) << c.how;
        EXPECT_EQ(engine::ui::UIPackage::GetByName("Common"), nullptr) << c.how;
        window->Dispose();
        EXPECT_EQ(table.Find("common_fui")->refNum(), 0) << c.how << ": a second release gives nothing back";
    }
}

} // namespace
