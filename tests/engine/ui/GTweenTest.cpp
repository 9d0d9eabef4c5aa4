/*
 * Checks the tweens behind progress bars and fades: their values by frame, what replaces or kills
 * them, and how they treat the time scale. Widgets start tweens through their own methods, while
 * GTween answers by target whether one is running and kills it.
 */
#include "engine/ui/GTween.h"

#include "engine/core/Time.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GProgressBar.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::GTween;

class GTweenTest : public nolt::test::FreshWorld {};

TEST_F(GTweenTest, AValueTweenMovesWithTheFramesAndLandsOnItsEnd) {
    auto bar = std::make_shared<engine::ui::GProgressBar>();
    bar->SetValue(10);
    bool completed = false;
    bar->TweenValue(60, 0.2f).OnComplete([&](engine::ui::GTweener&) { completed = true; });
    EXPECT_EQ(bar->value(), 10) << "nothing moves before a frame";
    // Half of the 0.2 s gives half of the way from 10 to 60, which is 35. The next step overshoots
    // to 0.25 s, and the value must still stop at 60.
    Step(0.1f);
    EXPECT_NEAR(bar->value(), 35, 0.01);
    EXPECT_FALSE(completed);
    Step(0.15f);
    EXPECT_EQ(bar->value(), 60);
    EXPECT_TRUE(completed);
    StepFrames(2);
    EXPECT_EQ(GTween::runningCount(), 0);
}

TEST_F(GTweenTest, SettingTheValueOrANewTweenStopsTheRunningOne) {
    auto bar = std::make_shared<engine::ui::GProgressBar>();
    bar->TweenValue(100, 1);
    Step(0.5f);
    // A tween left running would overwrite the 5 during the next step.
    bar->SetValue(5);
    Step(0.5f);
    EXPECT_EQ(bar->value(), 5);

    bar->TweenValue(100, 1);
    Step(0.5f);
    // The first tween still has half a second to go; if it ran on, it would pull the bar back
    // towards 100.
    bar->TweenValue(0, 0.1f);
    Step(0.2f);
    EXPECT_EQ(bar->value(), 0) << "only the newest value tween runs";
}

TEST_F(GTweenTest, FadesFollowTheTimeScaleUnlessTheyIgnoreIt) {
    auto held = std::make_shared<engine::ui::GGraph>();
    auto free = std::make_shared<engine::ui::GGraph>();
    held->TweenFade(0, 0.2f);
    free->TweenFade(0, 0.2f).SetIgnoreEngineTimeScale(true);
    engine::Time::SetTimeScale(0);
    // Half a second of real time is longer than the 0.2 s fade, so the tween that ignores the
    // scale finishes while the other stays registered and unmoved.
    StepFrames(30);
    EXPECT_EQ(held->alpha(), 1) << "a time scale of 0 holds a scaled tween";
    EXPECT_EQ(free->alpha(), 0);
    EXPECT_TRUE(GTween::IsTweening(held.get()));
    engine::Time::SetTimeScale(1);
    Step(0.3f);
    EXPECT_EQ(held->alpha(), 0);
}

TEST_F(GTweenTest, KillStopsATargetsTweensWithOrWithoutTheirEnd) {
    auto a = std::make_shared<engine::ui::GGraph>();
    auto b = std::make_shared<engine::ui::GGraph>();
    a->TweenFade(0, 1);
    b->TweenFade(0, 1);
    Step(0.5f);
    GTween::Kill(a.get());
    // With true the target takes the end value within the call; a, killed without it, keeps the
    // alpha it had reached.
    GTween::Kill(b.get(), true);
    EXPECT_NEAR(a->alpha(), 0.5f, 0.01f);
    EXPECT_EQ(b->alpha(), 0);
    EXPECT_FALSE(GTween::IsTweening(a.get()));
    Step(1);
    EXPECT_NEAR(a->alpha(), 0.5f, 0.01f);

    a->TweenFade(0, 1);
    a->Dispose();
    EXPECT_FALSE(GTween::IsTweening(a.get())) << "disposing a widget stops its tweens";
}

} // namespace
