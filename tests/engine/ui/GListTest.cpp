/*
 * Checks that a list builds its items from a package component, hands each to the renderer and
 * tracks the selected one. The fixture loads a small package from text held in memory, creates its
 * Window on the root and picks the list out of it. Being on the root matters for the selection
 * test, as a button off stage refuses clicks.
 */
#include "engine/ui/GList.h"

#include "engine/assets/TextAsset.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIPackageError.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::ui::GList;

class GListTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        (void)engine::ui::UIPackage::AddPackage(
            "Lang",
            [](const std::string& name, const std::string&, const engine::AssetType&,
               engine::ui::DestroyMethod&) -> std::shared_ptr<engine::Asset> {
                const std::string text = "package Lang\nbutton Item width=200 height=40\n    text title\n"
                                         "component Window\n    list langList defaultItem=ui://Lang/Item\n";
                // Answers the request for the description alone; any other name gets null.
                if (name != "Lang_fui") {
                    return nullptr;
                }
                return std::make_shared<engine::TextAsset>(name, std::vector<std::uint8_t>(text.begin(), text.end()));
            });
        window = engine::ui::UIPackage::CreateObject("Lang", "Window");
        engine::ui::GRoot::inst().AddChild(window);
        list = window->asCom()->GetChild<GList>("langList");
    }
    std::shared_ptr<engine::ui::GObject> window;
    std::shared_ptr<GList> list;
};

TEST_F(GListTest, NumItemsMakesItemsAndRendersEveryIndex) {
    // GetChild answers null for a missing name or a wrong kind, so the test stops here before
    // using the pointer.
    ASSERT_TRUE(list);
    std::vector<int> rendered;
    list->itemRenderer = [&](int index, engine::ui::GObject& item) {
        rendered.push_back(index);
        item.SetText("language " + std::to_string(index));
    };
    list->SetNumItems(3);
    EXPECT_EQ(list->numItems(), 3);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->GetChildAt(2)->text(), "language 2");
    // The width comes from the Item component in the description, which shows that the item was
    // built from defaultItem.
    EXPECT_EQ(list->GetChildAt(0)->width(), 200);
    list->SetNumItems(1);
    EXPECT_EQ(list->numItems(), 1);

    // Going from 1 item to 2 needs a new widget, so the unknown address is noticed at this call
    // and not when defaultItem is assigned.
    list->defaultItem = "ui://Lang/Missing";
    EXPECT_THROW(list->SetNumItems(2), engine::ui::UIPackageError);
}

TEST_F(GListTest, ClickingAnItemSelectsItAndTellsTheList) {
    list->SetNumItems(3);
    std::vector<engine::ui::GObject*> clicked;
    list->onClickItem.Add([&](engine::ui::GObject* item) { clicked.push_back(item); });
    // An index of -1 means that nothing is selected.
    EXPECT_EQ(list->selectedIndex(), -1);
    ASSERT_TRUE(list->GetChildAt(1)->asButton()->FireClick());
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(clicked, std::vector<engine::ui::GObject*>{list->GetChildAt(1).get()});
    // Shrinking to one item leaves only index 0, so the selected item at index 1 goes away.
    list->SetNumItems(1);
    EXPECT_EQ(list->selectedIndex(), -1) << "a dropped item is no longer selected";
}

} // namespace
