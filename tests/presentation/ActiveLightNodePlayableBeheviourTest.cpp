// test-labels: threads
#include "presentation/ActiveLightNodePlayableBeheviour.h"

#include "presentation/ActiveLightNodePlayableAsset.h"
#include "tests/presentation/ClipWorld.h"

namespace {

class ActiveLightNodePlayableBeheviourTest : public nolt::test::ClipWorld {
protected:
    // Builds rootName/02/actor_light and returns the light at the bottom, which is the object the
    // clip switches.
    static engine::GameObject* Light(const std::string& rootName) {
        return Make("actor_light", Make("02", Make(rootName)));
    }
};

TEST_F(ActiveLightNodePlayableBeheviourTest, OnlyActiveLevelRootsAreSearchedAndTheFirstFoundWins) {
    auto* plain = Light("level_a");
    auto* inactive = Light("lvl_b");
    // Only the root is switched off; the light's own flag stays true, so the check below can still
    // tell whether the clip touched it.
    inactive->transform()->root()->gameObject()->SetActive(false);
    auto* used = Light("lvl_c");
    auto* later = Light("lvl_d");
    AddClip<nolt::ActiveLightNodePlayableAsset>(0, 1);
    Play();
    EXPECT_TRUE(plain->activeSelf()) << "no lvl_ prefix";
    EXPECT_TRUE(inactive->activeSelf()) << "inactive root";
    EXPECT_FALSE(used->activeSelf());
    EXPECT_TRUE(later->activeSelf()) << "the search stops at the first";
    // 61 frames end just past the 1 s clip.
    StepFrames(61);
    EXPECT_TRUE(used->activeSelf()) << "resetOnEnd is on by default";
}

TEST_F(ActiveLightNodePlayableBeheviourTest, WithoutResetTheLightKeepsTheClipsStateAndAPauseAloneDoesNothing) {
    auto* light = Light("lvl_x");
    auto kept = AddClip<nolt::ActiveLightNodePlayableAsset>(0, 0.5);
    kept->resetOnEnd = false;
    Play();
    StepFrames(40);
    EXPECT_FALSE(light->activeSelf());

    // The first clip left the light off, so it is switched on by hand before the second part.
    light->SetActive(true);
    // Without this the next Play would run the old clip at time 0 again and hide the light,
    // whatever the pause does.
    timeline->tracks.front().clips.clear();
    AddClip<nolt::ActiveLightNodePlayableAsset>(3, 1);
    Play();
    director->Stop();
    EXPECT_TRUE(light->activeSelf());
}

} // namespace
