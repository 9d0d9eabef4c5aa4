/*
 * Checks how named animation states fade, advance and stop, by playing them on one object and
 * stepping whole frames. The frame counts rest on a step of 1/60 s, so a 0.2 s fade takes 12
 * frames. The fixture's "idle" and "walk" states are shared by the checks.
 */
#include "engine/anim/NamedAnimation.h"

#include "engine/core/GameObject.h"
#include "tests/support/FreshWorld.h"

namespace {

using engine::FadeMode;

class NamedAnimationTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        ani = engine::GameObject::Create("hero")->AddComponent<engine::NamedAnimation>();
        idle = ani->AddState("idle", 2);
        walk = ani->AddState("walk", 1);
    }
    engine::NamedAnimation* ani = nullptr;
    engine::AnimationState* idle = nullptr;
    engine::AnimationState* walk = nullptr;
};

TEST_F(NamedAnimationTest, FadeModesReadTheDurationFromNothingOrFromTheCurrentWeight) {
    const struct {
        FadeMode mode;
        // Six frames into the first fade both weights are halfway. FixedSpeed keeps the rate of a
        // full fade, so the missing 0.5 takes 6 frames; FixedDuration spends the whole 0.2 s, 12
        // frames, on it.
        int framesToFull;
    } cases[] = {{FadeMode::FixedSpeed, 6}, {FadeMode::FixedDuration, 12}};
    for (const auto& c : cases) {
        ani->Play(idle);
        ani->Play(walk, 0.2f, FadeMode::FixedDuration);
        StepFrames(6);
        ASSERT_NEAR(walk->weight(), 0.5f, 1e-3f);
        ani->Play(idle, 0.2f, c.mode);
        StepFrames(c.framesToFull - 1);
        EXPECT_LT(idle->weight(), 1) << static_cast<int>(c.mode);
        StepFrames(1);
        EXPECT_NEAR(idle->weight(), 1, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(NamedAnimationTest, StatesAdvanceBySpeedOnlyWhileEnabledAndStopClearsThem) {
    EXPECT_EQ(ani->AddState("idle", 5), idle) << "a taken name gives the existing state";
    EXPECT_EQ(ani->GetState("run"), nullptr);
    ani->Play(walk);
    walk->speed = 2;
    // 15 frames are 0.25 s, which at speed 2 moves the state by 0.5. Its length is 1, so that is
    // also the normalized time, and playing it through takes 1 / 2 = 0.5 s.
    StepFrames(15);
    EXPECT_NEAR(walk->time, 0.5f, 1e-4f);
    EXPECT_NEAR(walk->normalizedTime(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(walk->duration(), 0.5f);
    const int evaluations = ani->evaluationCount();
    ani->SetEnabled(false);
    StepFrames(15);
    EXPECT_NEAR(walk->time, 0.5f, 1e-4f);
    EXPECT_EQ(ani->evaluationCount(), evaluations);
    ani->SetEnabled(true);
    ani->Stop();
    EXPECT_FALSE(walk->isPlaying());
    EXPECT_FLOAT_EQ(walk->time, 0);
    EXPECT_FLOAT_EQ(walk->weight(), 0);
}

} // namespace
