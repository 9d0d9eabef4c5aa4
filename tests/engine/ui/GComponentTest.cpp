/*
 * Checks the widget tree: the order of children, lookup by name and path, moving and disposing,
 * and sizes that follow another widget. The helper named builds a leaf with a name and sorting
 * order, and names reads a component's children back as a list of strings, so an expected order
 * can be written in one line. The tests need no root, since none of this depends on being on
 * stage.
 */
#include "engine/ui/GComponent.h"

#include "engine/ui/GButton.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GTextField.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::ui::GComponent;
using engine::ui::GObject;

std::shared_ptr<GObject> named(const std::string& name, int sortingOrder = 0) {
    auto object = std::make_shared<engine::ui::GGraph>();
    object->name = name;
    object->SetSortingOrder(sortingOrder);
    return object;
}

std::vector<std::string> names(const GComponent& component) {
    std::vector<std::string> result;
    for (const auto& child : component.children()) {
        result.push_back(child->name);
    }
    return result;
}

class GComponentTest : public nolt::test::FreshWorld {};

TEST_F(GComponentTest, ChildrenKeepTheirSortingOrderAndInsertionPlace) {
    auto parent = std::make_shared<GComponent>();
    // Sorting order ranks first and insertion place decides among equals: b arrives after top but
    // has order 0 against 20, so it lands before it, and middle with 10 goes between them.
    parent->AddChild(named("a"));
    parent->AddChild(named("top", 20));
    parent->AddChild(named("b"));
    parent->AddChildAt(named("first"), 0);
    parent->AddChild(named("middle", 10));
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"first", "a", "b", "middle", "top"}));
    // Changing the order of a child already in place moves it at once: a goes from 0 to 30 and so
    // passes top with 20.
    parent->GetChild("a")->SetSortingOrder(30);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"first", "b", "middle", "top", "a"}));
    EXPECT_EQ(parent->GetChildIndex(*parent->GetChild("b")), 1);
    // An index past the last child answers null and does not throw.
    EXPECT_EQ(parent->GetChildAt(9), nullptr);
}

TEST_F(GComponentTest, FindsChildrenByNameAndDottedPath) {
    auto window = std::make_shared<GComponent>();
    auto panel = std::make_shared<GComponent>();
    panel->name = "bgpanel";
    auto close = std::make_shared<engine::ui::GButton>();
    close->name = "close";
    panel->AddChild(close);
    window->AddChild(panel);
    EXPECT_EQ(window->GetChildByPath<engine::ui::GButton>("bgpanel.close"), close);
    EXPECT_EQ(window->GetChildByPath("bgpanel.missing"), nullptr);
    EXPECT_EQ(window->GetChildByPath("close"), nullptr) << "only direct children answer a plain name";
    EXPECT_EQ(window->GetChild<engine::ui::GTextField>("bgpanel"), nullptr) << "the wrong kind answers null";
}

TEST_F(GComponentTest, MovingAndDisposingChildrenKeepsTheTreeConsistent) {
    auto first = std::make_shared<GComponent>();
    auto second = std::make_shared<GComponent>();
    auto child = std::make_shared<GComponent>();
    auto grandChild = named("leaf");
    child->AddChild(grandChild);
    first->AddChild(child);
    // Adding a child that already has a parent moves it, with no removal by the caller.
    second->AddChild(child);
    EXPECT_EQ(first->numChildren(), 0) << "a child has one parent";
    EXPECT_EQ(child->parent(), second.get());
    // second already holds child, so this would close a loop in the tree; adding a component to
    // itself is the shortest such loop.
    EXPECT_THROW(child->AddChild(second), std::invalid_argument);
    EXPECT_THROW(child->AddChild(child), std::invalid_argument);

    child->Dispose();
    EXPECT_EQ(second->numChildren(), 0);
    // The test's own pointer keeps the leaf readable after its parent has let it go.
    EXPECT_TRUE(grandChild->isDisposed()) << "disposing a component disposes its children";
    EXPECT_EQ(grandChild->parent(), nullptr);
}

TEST_F(GComponentTest, SizeRelationsFollowTheTargetByTheSameChange) {
    auto target = named("target");
    target->SetSize(100, 50);
    auto both = named("both");
    both->SetSize(100, 50);
    both->AddRelation(*target, engine::ui::RelationType::Size);
    auto wide = named("wide");
    wide->SetSize(10, 10);
    wide->AddRelation(*target, engine::ui::RelationType::Width);
    // The target grows by 60 and 40, and followers add that change to their own size: wide goes
    // from 10 to 70, not to 160, and keeps its height because it follows the width alone.
    target->SetSize(160, 90);
    EXPECT_EQ(both->width(), 160);
    EXPECT_EQ(both->height(), 90);
    EXPECT_EQ(wide->width(), 70);
    EXPECT_EQ(wide->height(), 10);

    both->RemoveRelation(*target, engine::ui::RelationType::Size);
    wide->Dispose();
    target->SetSize(200, 100);
    EXPECT_EQ(both->width(), 160) << "a removed relation no longer follows";
    EXPECT_EQ(wide->width(), 70) << "a disposed widget no longer follows";
    target.reset();
    auto later = named("later");
    later->SetSize(1, 1);
    both->SetSize(5, 5); // the gone target left no dangling follower behind
    EXPECT_EQ(both->width(), 5);
}

} // namespace
