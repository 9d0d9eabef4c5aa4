#include "engine/gui/GUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/GUILayout.h"
#include "tests/support/FreshWorld.h"

#include <functional>
#include <stdexcept>

namespace {

using engine::GUI;
using engine::GUIElement;
using engine::GUILayout;

// Draws whatever the test hands it in every GUI pass.
class Panel final : public engine::Component {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) {
            draw();
        }
    }
};

class GUITest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        panel = engine::GameObject::Create("panel")->AddComponent<Panel>();
    }
    Panel* panel = nullptr;
};

TEST_F(GUITest, APressedLabelMakesItsButtonTrueOnceInTheNextPass) {
    int hits = 0;
    panel->draw = [&hits] {
        hits += GUILayout::Button("Go") ? 1 : 0;
        hits += GUILayout::Button("Go") ? 10 : 0;
    };
    GUI::Press("Go");
    EXPECT_EQ(hits, 0) << "nothing happens before the pass";
    Step();
    EXPECT_EQ(hits, 1) << "the first button of that label takes the press";
    EXPECT_TRUE(GUI::LastPass()[0].pressed);
    Step();
    EXPECT_EQ(hits, 1) << "a press lasts one pass";
    GUI::Press("Elsewhere");
    Step();
    Step();
    EXPECT_EQ(hits, 1) << "a press on no button is gone after its pass";
}

TEST_F(GUITest, APassRecordsControlsInOrderWithTheirDepthStyleAndOptions) {
    engine::GUIStyle red;
    red.normal.textColor = {1, 0, 0, 1};
    panel->draw = [&red] {
        const engine::Rect moved = GUI::Window(
            7, {10, 10, 200, 100},
            [&red](int) {
                GUILayout::BeginArea({5, 5, 190, 90});
                GUILayout::BeginHorizontal();
                GUILayout::Space(5);
                GUILayout::Label("hello", red, {GUILayout::MinHeight(60)});
                GUILayout::EndHorizontal();
                (void)GUILayout::BeginScrollView({0, 40});
                GUILayout::Label("inside");
                GUILayout::EndScrollView();
                GUILayout::EndArea();
            },
            "Title");
        EXPECT_EQ(moved, (engine::Rect{10, 10, 200, 100}));
    };
    Step();
    const auto& pass = GUI::LastPass();
    ASSERT_EQ(pass.size(), 7u);
    EXPECT_EQ(pass[0].kind, GUIElement::Kind::Window);
    EXPECT_EQ(pass[0].text, "Title");
    EXPECT_EQ(pass[0].windowId, 7);
    EXPECT_EQ(pass[3].kind, GUIElement::Kind::Space);
    EXPECT_EQ(pass[3].depth, 3);
    EXPECT_EQ(pass[4].text, "hello");
    EXPECT_EQ(pass[4].style, red);
    EXPECT_EQ(pass[4].Option(engine::GUILayoutOption::Type::MinHeight), 60.0f);
    EXPECT_EQ(pass[5].scrollPosition.y, 40.0f);
    EXPECT_EQ(pass[6].style, GUI::skin().label);
    EXPECT_EQ(pass[6].depth, 3);
}

TEST_F(GUITest, ADragMovesAWindowOnlyFromInsideItsDragArea) {
    engine::Rect rect{100, 100, 300, 300};
    panel->draw = [&rect] {
        rect = GUI::Window(
            0, rect,
            [](int) {
                GUI::DragWindow({0, 0, 300, 20});
            },
            "w");
    };
    GUI::Drag(0, {10, 10}, {5, -5});
    Step();
    EXPECT_EQ(rect, (engine::Rect{105, 95, 300, 300}));
    GUI::Drag(0, {10, 200}, {5, -5});
    Step();
    EXPECT_EQ(rect, (engine::Rect{105, 95, 300, 300})) << "a point outside the drag area drags nothing";
    GUI::Drag(1, {10, 10}, {5, -5});
    Step();
    EXPECT_EQ(rect, (engine::Rect{105, 95, 300, 300})) << "another window's drag";
}

TEST_F(GUITest, AnEndWithoutItsBeginThrowsAndTheSkinIsProcessWideUntilAFreshWorld) {
    EXPECT_THROW(GUILayout::EndArea(), std::logic_error);
    GUI::skin().button.fixedWidth = 50;
    EXPECT_EQ(GUI::skin().button.fixedWidth, 50.0f);
    engine::World::Reset();
    EXPECT_EQ(GUI::skin().button.fixedWidth, 0.0f);
}

} // namespace
