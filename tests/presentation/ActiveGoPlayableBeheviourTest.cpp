// test-labels: threads
#include "presentation/ActiveGoPlayableBeheviour.h"

#include "presentation/ActiveGoPlayableAsset.h"
#include "tests/presentation/ClipWorld.h"

#include <utility>

namespace {

class ActiveGoPlayableBeheviourTest : public nolt::test::ClipWorld {};

// Follows a binding through two builds of the graph. The first resolves the exposed name through
// the director and stores the node's hierarchy path in the asset; the second finds no binding and
// falls back on that stored path.
TEST_F(ActiveGoPlayableBeheviourTest, ABoundNodeRewritesThePathAndThePathServesOnceUnbound) {
    auto* target = Make("target", Make("mid", Make("top")));
    target->SetActive(true);
    auto clip = AddClip<nolt::ActiveGoPlayableAsset>(0, 1);
    clip->value = false;
    clip->resetOnEnd = true;
    clip->node.exposedName = "node-1";
    director->SetReferenceValue("node-1", target->transform());
    Play();
    EXPECT_EQ(clip->path, "top/mid/target");
    EXPECT_FALSE(target->activeSelf());
    director->Stop();
    EXPECT_TRUE(target->activeSelf());

    // Play builds the graph again, so the cleared reference takes effect here and the path is all
    // that is left to find the target by.
    director->ClearReferenceValue("node-1");
    Play();
    EXPECT_EQ(clip->path, "top/mid/target") << "an unbound build keeps the path";
    EXPECT_FALSE(target->activeSelf()) << "found by path";
}

TEST_F(ActiveGoPlayableBeheviourTest, ResetOnEndRestoresTheFlagOfTheStart) {
    // The flag before differs from the value in all four rows, so a switch that never happens
    // would show. Afterwards the flag equals the value without a reset and the earlier flag with
    // one.
    const struct {
        bool resetOnEnd, before, value, after;
    } cases[] = {
        {false, true, false, false}, {true, true, false, true}, {false, false, true, true}, {true, false, true, false}};
    for (const auto& c : cases) {
        NewTimeline();
        auto* parent = Make("p");
        auto* target = Make("t", parent);
        target->SetActive(c.before);
        auto clip = AddClip<nolt::ActiveGoPlayableAsset>(0, 0.5);
        clip->value = c.value;
        clip->resetOnEnd = c.resetOnEnd;
        clip->node.defaultValue = target->transform();
        Play();
        EXPECT_EQ(target->activeSelf(), c.value);
        // 40 frames are about 0.67 s, past the clip's end at 0.5 s.
        StepFrames(40);
        EXPECT_EQ(target->activeSelf(), c.after) << "reset " << c.resetOnEnd << " before " << c.before;
        engine::Object::Destroy(parent);
    }
}

TEST_F(ActiveGoPlayableBeheviourTest, AClipThatBeginsAsAnotherEndsKeepsTheOriginalState) {
    for (const auto& c : kAdjacentLayouts) {
        NewTimeline();
        auto* target = Make("t");
        // The clip that starts at 0.5 s is added first, so in the one-track layout it also comes
        // first in the list. Its start is then handled while the first clip still hides the
        // target: recording the flag as it stands would store false, and the target would never
        // come back.
        for (const auto& [start, track] : {std::pair{0.5, c.laterTrack}, std::pair{0.0, c.earlierTrack}}) {
            auto clip = AddClip<nolt::ActiveGoPlayableAsset>(start, 0.5, track);
            clip->value = false;
            clip->resetOnEnd = true;
            clip->node.defaultValue = target->transform();
        }
        Play();
        // 0.75 s, inside the second clip. The first clip's end must not have shown the target
        // again.
        StepFrames(45);
        EXPECT_FALSE(target->activeSelf()) << c.name << ": hidden by the second clip";
        // 65 frames in all are about 1.08 s, just after the second clip's end at 1 s.
        StepFrames(20);
        EXPECT_TRUE(target->activeSelf()) << c.name << ": the state before the first clip is back";
        engine::Object::Destroy(target);
    }
}

TEST_F(ActiveGoPlayableBeheviourTest, APauseWithoutAStartLeavesABoundNodeAlone) {
    auto* target = Make("t");
    // The clip would start at 2 s but the director stops at 0. Restoring an unrecorded flag, false
    // by default, would hide the target.
    auto clip = AddClip<nolt::ActiveGoPlayableAsset>(2, 1);
    clip->resetOnEnd = true;
    clip->node.defaultValue = target->transform();
    Play();
    director->Stop();
    EXPECT_TRUE(target->activeSelf()) << "no start recorded a state to give back";
}

TEST_F(ActiveGoPlayableBeheviourTest, NothingHappensWithoutAnObject) {
    auto clip = AddClip<nolt::ActiveGoPlayableAsset>(0, 1);
    // No node is bound and the path leads nowhere. Both the start and the pause must pass
    // silently; the capture listens to the Error and Log types.
    clip->path = "nowhere/at/all";
    Play();
    director->Stop();
    EXPECT_TRUE(engineLog.Texts().empty());
}

} // namespace
