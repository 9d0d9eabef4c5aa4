/*
 * Checks when a click fired in code reaches a button's handlers, and that a handler may tear down
 * the window around its button. The fixture leaves the window off the root, so the tests add it
 * themselves.
 */
#include "engine/ui/GButton.h"

#include "engine/ui/GRoot.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::GButton;
using engine::ui::GComponent;
using engine::ui::GRoot;

class GButtonTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        window = std::make_shared<GComponent>();
        button = std::make_shared<GButton>();
        button->name = "confirmBtn";
        button->onClick.Add([this] { ++clicks; });
        window->AddChild(button);
    }
    std::shared_ptr<GComponent> window;
    std::shared_ptr<GButton> button;
    int clicks = 0;
};

TEST_F(GButtonTest, AClickReachesTheHandlersOnlyWhileTheButtonIsOnStage) {
    EXPECT_FALSE(button->FireClick()) << "not under the root";
    GRoot::inst().AddChild(window);
    EXPECT_TRUE(button->FireClick());
    window->SetVisible(false);
    EXPECT_FALSE(button->FireClick()) << "a hidden window hides its buttons";
    window->SetVisible(true);
    button->SetVisible(false);
    EXPECT_FALSE(button->FireClick());
    button->SetVisible(true);
    window->Dispose();
    EXPECT_FALSE(button->FireClick());
    // Only the call made while window and button were both shown under the root counts; a refused
    // click runs no handler.
    EXPECT_EQ(clicks, 1);
}

TEST_F(GButtonTest, AHandlerMayDisposeTheWindowItsButtonSitsIn) {
    GRoot::inst().AddChild(window);
    std::weak_ptr<GButton> weak = button;
    std::weak_ptr<GComponent> weakWindow = window;
    // The weak pointer keeps the handler, which the button owns, from owning the window in turn.
    button->onClick.Add([weakWindow] { weakWindow.lock()->Dispose(); });
    // Once the fixture's references are dropped, the root keeps the window alive and the window
    // its button. Dispose in the handler then releases both while FireClick is still running on
    // raw.
    window.reset();
    auto* raw = button.get();
    button.reset();
    EXPECT_TRUE(raw->FireClick());
    EXPECT_TRUE(weak.expired()) << "the window and its button are gone after the click";
    EXPECT_EQ(clicks, 1);
}

} // namespace
