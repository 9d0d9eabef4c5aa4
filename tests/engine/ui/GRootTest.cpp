/*
 * Checks how the root converts the screen size to design units, how it follows a changed screen,
 * and that it starts empty in a new world. Tests reach the root through inst(), so its state is
 * shared by all code in the same world.
 */
#include "engine/ui/GRoot.h"

#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/GGraph.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::GRoot;

class GRootTest : public nolt::test::FreshWorld {};

TEST_F(GRootTest, ContentScaleGivesTheRootItsSizeInDesignUnits) {
    // The root measures the screen size divided by the scale. At 1024x768 the ratios to 1280x720
    // are 0.8 and about 1.07; MatchWidthOrHeight takes the smaller, so the root is 1280 by 768 /
    // 0.8 = 960. At 2000x1000 the smaller is the height ratio, while MatchWidth uses 1.5625 and
    // leaves a height of 640.
    const struct {
        int screenWidth, screenHeight;
        engine::ui::ScreenMatchMode mode;
        float scale, rootWidth, rootHeight;
    } cases[] = {
        {1920, 1080, engine::ui::ScreenMatchMode::MatchWidthOrHeight, 1.5f, 1280, 720},
        {1024, 768, engine::ui::ScreenMatchMode::MatchWidthOrHeight, 0.8f, 1280, 960},
        {2000, 1000, engine::ui::ScreenMatchMode::MatchWidthOrHeight, 1000.0f / 720, 1440, 720},
        {2000, 1000, engine::ui::ScreenMatchMode::MatchWidth, 2000.0f / 1280, 1280, 640},
        {2000, 1000, engine::ui::ScreenMatchMode::MatchHeight, 1000.0f / 720, 1440, 720},
    };
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
        GRoot::inst().SetContentScaleFactor(1280, 720, c.mode);
        EXPECT_FLOAT_EQ(GRoot::inst().contentScaleFactor(), c.scale) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_FLOAT_EQ(GRoot::inst().width(), c.rootWidth) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_FLOAT_EQ(GRoot::inst().height(), c.rootHeight) << c.screenWidth << "x" << c.screenHeight;
    }
}

TEST_F(GRootTest, TheRootFollowsTheScreenAndCarriesRelatedWindowsAlong) {
    GRoot::inst().SetContentScaleFactor(1280, 720);
    auto window = std::make_shared<engine::ui::GGraph>();
    // The relation passes on changes in size only, so the window must start at the root's size to
    // stay equal to it.
    window->SetSize(GRoot::inst().width(), GRoot::inst().height());
    window->AddRelation(GRoot::inst(), engine::ui::RelationType::Size);
    GRoot::inst().AddChild(window);
    EXPECT_TRUE(window->onStage());

    engine::Screen::SetResolution(1024, 768);
    // The root is compared only after a step, which gives it a frame to take up the new
    // resolution.
    Step();
    EXPECT_FLOAT_EQ(window->width(), 1280);
    EXPECT_FLOAT_EQ(window->height(), 960);
}

TEST_F(GRootTest, AFreshWorldHasAnEmptyRoot) {
    GRoot::inst().AddChild(std::make_shared<engine::ui::GGraph>());
    engine::World::Reset();
    ConfigureApplication({});
    EXPECT_EQ(GRoot::inst().numChildren(), 0);
}

} // namespace
