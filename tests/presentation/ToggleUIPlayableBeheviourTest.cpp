// test-labels: threads
#include "presentation/ToggleUIPlayableBeheviour.h"

#include "engine/ui/GRoot.h"
#include "presentation/ToggleUIPlayableAsset.h"
#include "tests/presentation/ClipWorld.h"

namespace {

using engine::ui::GRoot;

class ToggleUIPlayableBeheviourTest : public nolt::test::ClipWorld {};

TEST_F(ToggleUIPlayableBeheviourTest, HidesTheRootForTheClipAndTheFirstEndShowsIt) {
    AddClip<nolt::ToggleUIPlayableAsset>(0, 1);
    // The clips span 0 to 1 and 0.5 to 1.5, so 65 frames end the first while the second still
    // runs. One end is enough to show the root, however many clips are active.
    AddClip<nolt::ToggleUIPlayableAsset>(0.5, 1);
    Play();
    EXPECT_FALSE(GRoot::inst().visible());
    StepFrames(65);
    EXPECT_TRUE(GRoot::inst().visible()) << "overlapping clips: the first end shows the UI";
    StepFrames(2);
}

TEST_F(ToggleUIPlayableBeheviourTest, AClipThatBeginsAsAnotherEndsKeepsTheUIHidden) {
    // The later clip is added first and the layouts vary the tracks, so the result mustn't depend
    // on which clip is handled first at 0.5.
    for (const auto& c : kAdjacentLayouts) {
        NewTimeline();
        AddClip<nolt::ToggleUIPlayableAsset>(0.5, 0.5, c.laterTrack);
        AddClip<nolt::ToggleUIPlayableAsset>(0, 0.5, c.earlierTrack);
        Play();
        StepFrames(45);
        EXPECT_FALSE(GRoot::inst().visible()) << c.name << ": the second clip hides the UI";
        StepFrames(20);
        EXPECT_TRUE(GRoot::inst().visible()) << c.name;
    }
}

TEST_F(ToggleUIPlayableBeheviourTest, APauseWithoutAStartShowsTheUI) {
    // Hidden by hand, because the clip starts only at 4 and Stop comes straight after Play; the
    // root can't become visible through a clip that ran.
    GRoot::inst().SetVisible(false);
    AddClip<nolt::ToggleUIPlayableAsset>(4, 1);
    Play();
    director->Stop();
    EXPECT_TRUE(GRoot::inst().visible());
}

} // namespace
