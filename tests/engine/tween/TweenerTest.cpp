/*
 * Moves a real transform along tweened paths and compares where it stands after counted frames.
 * The fixture places the mover at the origin; a path takes its start from where the mover is, so a
 * second tween in a test continues from the place the first one left. Positions on the way are
 * compared with a tolerance, while end points must match exactly. Ease curves are also checked on
 * their own, without a tween.
 */
#include "engine/tween/Tweener.h"

#include "engine/core/GameObject.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/FreshWorld.h"

namespace {

using engine::Ease;
using engine::EaseCurve;
using engine::Vector3;

class TweenerTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        mover = engine::GameObject::Create("mover")->transform();
        mover->SetPosition({0, 0, 0});
    }
    engine::Transform* mover = nullptr;
};

void expectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(TweenerTest, APathStartsAtTheObjectAndRunsAtEvenSpeedInThreeDimensions) {
    // Segments of length 1 and 3: a quarter of the time ends the first.
    auto tween = engine::Tweener::Path(mover, {{1, 0, 0}, {1, 3, 0}}, 2);
    bool completed = false;
    tween->OnComplete([&] { completed = true; });
    EXPECT_EQ(tween->waypoints().size(), 3u);
    // The path is 4 units long and takes 2 s, so the mover covers 2 units a second on both
    // segments: 30 frames give 1 unit, the corner; 60 give 2; 90 give 3, which is 2 up the second
    // segment.
    const struct {
        int frames;
        Vector3 at;
    } steps[] = {{30, {1, 0, 0}}, {30, {1, 1, 0}}, {30, {1, 2, 0}}};
    for (const auto& s : steps) {
        StepFrames(s.frames);
        expectNear(mover->position(), s.at, "after " + std::to_string(tween->elapsed()));
    }
    EXPECT_FALSE(completed);
    // Frame 121 lies past the 2 s, so rounding in the summed frame times cannot leave the tween
    // just short of its end.
    StepFrames(31);
    EXPECT_EQ(mover->position(), (Vector3{1, 3, 0}));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(engine::TweenRunner::runningCount(), 0);
}

TEST_F(TweenerTest, KillStopsWhereItIsWithoutCompleting) {
    int completions = 0;
    auto tween = engine::Tweener::Path(mover, {{0, 0, 4}}, 1);
    tween->OnComplete([&] { ++completions; });
    StepFrames(15);
    tween->Kill();
    const auto stopped = mover->position();
    expectNear(stopped, {0, 0, 1}, "a quarter of the way");
    StepFrames(60);
    EXPECT_EQ(mover->position(), stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween->IsActive());

    auto finished = engine::Tweener::Path(mover, {{0, 0, 9}}, 1);
    finished->OnComplete([&] { ++completions; });
    // No frame has run since Path, so both the jump and the one completion come from Kill(true)
    // itself.
    finished->Kill(true);
    EXPECT_EQ(mover->position(), (Vector3{0, 0, 9})) << "kill with completion jumps to the end";
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, EasesShapeTheProgressAndADestroyedTargetEndsTheTween) {
    // The values follow the usual formulas: InQuad at 0.25 is 0.25 * 0.25 = 0.0625, and InExpo at
    // 0.5 is 2^(10 * (0.5 - 1)) = 0.03125. That second formula would give about 0.001 at 0, so the
    // loop also checks that every listed curve starts at 0 and ends at 1.
    const struct {
        Ease ease;
        float at25, at50;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.5f},        {Ease::InQuad, 0.0625f, 0.25f},      {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},    {Ease::InCubic, 0.015625f, 0.125f},  {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InSine, 0.07612f, 0.29289f}, {Ease::OutSine, 0.38268f, 0.70711f}, {Ease::InOutSine, 0.14645f, 0.5f},
        {Ease::InExpo, 0.00552f, 0.03125f}, {Ease::OutCirc, 0.66144f, 0.86603f}, {Ease::InOutQuint, 0.01563f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EaseCurve::Evaluate(c.ease, 0.25f), c.at25, 1e-4f) << static_cast<int>(c.ease);
        EXPECT_NEAR(EaseCurve::Evaluate(c.ease, 0.5f), c.at50, 1e-4f) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(EaseCurve::Evaluate(c.ease, 0), 0) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(EaseCurve::Evaluate(c.ease, 1), 1) << static_cast<int>(c.ease);
    }

    auto eased = engine::Tweener::Path(mover, {{0, 0, 8}}, 1);
    eased->SetEase(Ease::InQuad);
    StepFrames(30);
    expectNear(mover->position(), {0, 0, 2}, "a quarter of the length at half the time");
    bool completed = false;
    eased->OnComplete([&] { completed = true; });
    // The 60 frames that follow would be enough to finish the tween; with its target gone it has
    // to end without reporting completion.
    engine::Object::Destroy(mover->gameObject());
    StepFrames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(eased->IsActive());
}

} // namespace
