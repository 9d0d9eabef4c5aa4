// test-labels: threads
#include "presentation/AnimPlayExt.h"

#include "tests/presentation/ClipWorld.h"

namespace {

using engine::FadeMode;
using nolt::AnimPlayExt;

// The two states have different lengths, 1.5 s and 0.8 s, so a returned length also tells which
// state was used.
class AnimPlayExtTest : public nolt::test::ClipWorld {
protected:
    void SetUp() override {
        ClipWorld::SetUp();
        ani = Make("hero")->AddComponent<engine::NamedAnimation>();
        idle = ani->AddState("idle", 1.5f);
        run = ani->AddState("run", 0.8f);
    }
    engine::NamedAnimation* ani = nullptr;
    engine::AnimationState* idle = nullptr;
    engine::AnimationState* run = nullptr;
};

TEST_F(AnimPlayExtTest, CrossFadeEvaluatesAtOnceOnlyForAnInstantSwitch) {
    // A fade of 0.005 s still counts as instant and is evaluated at once, but no time has passed,
    // so its weight is 0. Only a fade of exactly 0 shows full weight immediately.
    const struct {
        float fade;
        bool evaluatedNow;
        float runWeight;
    } cases[] = {{0, true, 1}, {0.005f, true, 0}, {0.2f, false, 0}};
    for (const auto& c : cases) {
        // Puts idle back at full weight so that each round fades from the same state.
        AnimPlayExt::CrossFade(ani, "idle", 0, FadeMode::FixedDuration);
        StepFrames(3);
        // A non-zero time makes the rewind to 0 visible.
        run->time = 0.5f;
        // Taken after the setup, because the instant switch to idle evaluates too.
        const int before = ani->evaluationCount();
        EXPECT_FLOAT_EQ(AnimPlayExt::CrossFade(ani, "run", c.fade, FadeMode::FixedDuration), 0.8f);
        EXPECT_EQ(ani->evaluationCount() - before, c.evaluatedNow ? 1 : 0) << c.fade;
        EXPECT_FLOAT_EQ(run->time, 0) << c.fade;
        EXPECT_FLOAT_EQ(run->speed, 1);
        EXPECT_FLOAT_EQ(run->weight(), c.runWeight) << c.fade;
        EXPECT_TRUE(run->isPlaying());
    }
    // Continues the 0.2 s fade left by the last row: 6 frames are 0.1 s, and 7 more bring it to
    // about 0.22 s, past its end.
    StepFrames(6);
    EXPECT_NEAR(run->weight(), 0.5f, 1e-3f) << "0.1 s into a 0.2 s fade";
    EXPECT_NEAR(idle->weight(), 0.5f, 1e-3f);
    StepFrames(7);
    EXPECT_FLOAT_EQ(run->weight(), 1);
    EXPECT_FALSE(idle->isPlaying()) << "the old state stops at weight 0";
}

TEST_F(AnimPlayExtTest, CrossBackRunsBackwardsFromOneSecondAndFreezeHolds) {
    // The return value is the full length of 1.5 s although playback starts at 1 s and runs back
    // from there; 6 frames later the time is 0.9 s.
    EXPECT_FLOAT_EQ(AnimPlayExt::CrossBack(ani, "idle", 0, FadeMode::FixedDuration), 1.5f);
    EXPECT_FLOAT_EQ(idle->speed, -1);
    EXPECT_FLOAT_EQ(idle->time, 1) << "one second, not the end";
    StepFrames(6);
    EXPECT_NEAR(idle->time, 0.9f, 1e-4f);

    AnimPlayExt::Freeze(ani, "run", 0.5f);
    // The argument is a fraction of the length, not seconds: 0.5 of 0.8 s is 0.4 s.
    EXPECT_FLOAT_EQ(run->time, 0.4f);
    EXPECT_FALSE(run->isPlaying());
    StepFrames(6);
    EXPECT_FLOAT_EQ(run->time, 0.4f) << "frozen";
    EXPECT_FLOAT_EQ(run->weight(), 1) << "and showing";

    AnimPlayExt::TogglePause(ani, true);
    EXPECT_FALSE(ani->enabled());
    AnimPlayExt::TogglePause(ani, false);
    EXPECT_TRUE(ani->enabled());
}

TEST_F(AnimPlayExtTest, AMissingStateOrComponentAnswersZero) {
    using nolt::test::LogCapture;
    // The log line starts with the name of the object that holds the component, and the answer is
    // a length of 0.
    EXPECT_FLOAT_EQ(AnimPlayExt::CrossFade(ani, "jump", 0.2f, FadeMode::FixedDuration), 0);
    EXPECT_TRUE(LogCapture::LoggedExactly("hero找不到动作:jump"));
    EXPECT_FLOAT_EQ(AnimPlayExt::CrossBack(ani, "fly", 0, FadeMode::FixedDuration), 0);
    EXPECT_TRUE(LogCapture::LoggedExactly("hero找不到动作:fly"));
    AnimPlayExt::Freeze(ani, "swim", 0.5f);
    EXPECT_TRUE(LogCapture::LoggedExactly("hero找不到动作:swim"));
    EXPECT_FLOAT_EQ(AnimPlayExt::CrossFade(nullptr, "run", 0, FadeMode::FixedDuration), 0);
    // These two return nothing, so the check is simply that a null component is tolerated.
    AnimPlayExt::Freeze(nullptr, "run", 0);
    AnimPlayExt::TogglePause(nullptr, true);
    EXPECT_FALSE(idle->isPlaying());
}

} // namespace
