// test-labels: threads
#include "presentation/PlayAniPlayableBehaviour.h"

#include "engine/anim/NamedAnimation.h"
#include "presentation/PlayAniPlayableAsset.h"
#include "tests/presentation/ClipWorld.h"

namespace {

// The animation sits on actors/hero/model, one level below the node that the clips name, so it is
// found only by searching the children.
class PlayAniPlayableBehaviourTest : public nolt::test::ClipWorld {
protected:
    void SetUp() override {
        ClipWorld::SetUp();
        hero = Make("hero", Make("actors"));
        ani = Make("model", hero)->AddComponent<engine::NamedAnimation>();
        ani->AddState("idle", 1);
        ani->AddState("attack", 2);
    }
    engine::GameObject* hero = nullptr;
    engine::NamedAnimation* ani = nullptr;
};

TEST_F(PlayAniPlayableBehaviourTest, CrossFadesOnTheComponentBelowTheBoundNode) {
    auto clip = AddClip<nolt::PlayAniPlayableAsset>(0, 1);
    clip->aniName = "attack";
    clip->parentNode.defaultValue = hero->transform();
    Play();
    EXPECT_EQ(clip->path, "actors/hero");
    EXPECT_TRUE(ani->GetState("attack")->isPlaying());
    // 10 frames are about 0.17 s, enough to finish the fade.
    StepFrames(10);
    EXPECT_NEAR(ani->GetState("attack")->weight(), 1, 1e-4f) << "a 0.15 s fade";
}

TEST_F(PlayAniPlayableBehaviourTest, FindsByPathAndLogsAMissingObject) {
    // Neither clip has a bound node, so each looks up its path; one resolves to the hero and the
    // other is logged with the path it tried.
    auto found = AddClip<nolt::PlayAniPlayableAsset>(0, 1);
    found->path = "actors/hero";
    found->aniName = "idle";
    auto missing = AddClip<nolt::PlayAniPlayableAsset>(0, 1);
    missing->path = "actors/ghost";
    missing->aniName = "idle";
    Play();
    EXPECT_TRUE(ani->GetState("idle")->isPlaying());
    EXPECT_TRUE(engineLog.Has("找不到父节点对象>actors/ghost"));
}

TEST_F(PlayAniPlayableBehaviourTest, AnEmptyNameOrThePreviewPlaysNothing) {
    // First half: the node is bound but the clip names no animation.
    AddClip<nolt::PlayAniPlayableAsset>(0, 1)->parentNode.defaultValue = hero->transform();
    Play();
    director->Stop();
    Preview();
    auto clip = AddClip<nolt::PlayAniPlayableAsset>(0, 1);
    clip->aniName = "idle";
    // A path that cannot be found would be logged if the clip looked for it, so the silent log
    // below shows that the preview returns before the search.
    clip->path = "actors/ghost";
    Play();
    EXPECT_FALSE(ani->GetState("idle")->isPlaying());
    EXPECT_FALSE(engineLog.Has("找不到父节点对象")) << "the preview does not even look";
}

} // namespace
