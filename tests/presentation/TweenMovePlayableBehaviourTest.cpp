// test-labels: threads
#include "presentation/TweenMovePlayableBehaviour.h"

#include "engine/anim/NamedAnimation.h"
#include "presentation/TweenMovePlayableAsset.h"
#include "tests/presentation/ClipWorld.h"

namespace {

class TweenMovePlayableBehaviourTest : public nolt::test::ClipWorld {
protected:
    void SetUp() override {
        ClipWorld::SetUp();
        hero = Make("hero");
        ani = Make("model", hero)->AddComponent<engine::NamedAnimation>();
        ani->AddState("run", 1);
        ani->AddState("land", 1);
    }
    // Builds a clip that starts at 0 and covers two legs of 4 units each, from the origin to (4,
    // 0, 0) and on to (4, 0, 4), in a moveTime of 1. The duration is separate from moveTime, so a
    // test can cut the move short.
    std::shared_ptr<nolt::TweenMovePlayableAsset> Move(double duration) {
        auto clip = AddClip<nolt::TweenMovePlayableAsset>(0, duration);
        clip->parentNode.defaultValue = hero->transform();
        clip->moveAniName = "run";
        clip->moveEndAni = "land";
        clip->movePath = {{4, 0, 0}, {4, 0, 4}};
        clip->moveTime = 1;
        return clip;
    }
    engine::GameObject* hero = nullptr;
    engine::NamedAnimation* ani = nullptr;
};

TEST_F(TweenMovePlayableBehaviourTest, MovesThroughThePathAndPlaysTheEndAnimationOnArrival) {
    Move(2);
    Play();
    EXPECT_TRUE(ani->GetState("run")->isPlaying()) << "switched at once";
    StepFrames(30);
    // Half the time covers 4 of the 8 units, which is the corner between the legs.
    const auto halfway = hero->transform()->position();
    EXPECT_NEAR(halfway.x, 4, 1e-3f);
    EXPECT_NEAR(halfway.z, 0, 1e-3f);
    StepFrames(31);
    EXPECT_EQ(hero->transform()->position(), (engine::Vector3{4, 0, 4}));
    EXPECT_TRUE(ani->GetState("land")->isPlaying());
    EXPECT_FALSE(ani->GetState("run")->isPlaying());
}

TEST_F(TweenMovePlayableBehaviourTest, AStopKillsTheMoveWhereItIsWithoutTheEndAnimation) {
    // The clip ends after a quarter of the move, about 2 units along the first leg, hence the
    // bounds 1 and 4.
    Move(0.25);
    Play();
    StepFrames(40);
    const auto stopped = hero->transform()->position();
    EXPECT_GT(stopped.x, 1);
    EXPECT_LT(stopped.x, 4);
    // Long enough for the whole move to finish if it were still running.
    StepFrames(60);
    EXPECT_EQ(hero->transform()->position(), stopped);
    EXPECT_FALSE(ani->GetState("land")->isPlaying());
}

TEST_F(TweenMovePlayableBehaviourTest, AnEmptyPathOrMissingObjectMovesNothing) {
    Move(1)->movePath.clear();
    // The first clip has a node but no path, the second a path but no node; its path string is
    // what the log line reports.
    auto missing = Move(1);
    missing->parentNode.defaultValue = nullptr;
    missing->path = "ghost";
    Play();
    StepFrames(30);
    EXPECT_EQ(hero->transform()->position(), (engine::Vector3{}));
    EXPECT_FALSE(ani->GetState("run")->isPlaying());
    EXPECT_TRUE(engineLog.Has("找不到父节点对象>ghost"));
}

} // namespace
