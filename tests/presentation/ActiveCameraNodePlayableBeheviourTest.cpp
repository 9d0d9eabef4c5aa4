// test-labels: threads
#include "presentation/ActiveCameraNodePlayableBeheviour.h"

#include "engine/render/Camera.h"
#include "presentation/ActiveCameraNodePlayableAsset.h"
#include "tests/presentation/ClipWorld.h"

namespace {

// The camera and the node sit in sibling branches that meet only at the rig's root, so a clip that
// starts from the main camera has to go up before it can find the node.
class ActiveCameraNodePlayableBeheviourTest : public nolt::test::ClipWorld {
protected:
    // A main camera under rig/cams, with the node rig/fx/battle_cam_ani beside it.
    engine::GameObject* Rig(bool nodeActive) {
        auto* rig = Make("rig");
        auto* camera = Make("cam", Make("cams", rig));
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
        auto* node = Make("battle_cam_ani", Make("fx", rig));
        node->SetActive(nodeActive);
        return node;
    }
};

TEST_F(ActiveCameraNodePlayableBeheviourTest, SwitchesTheNodeForTheClipAndGivesBackItsOwnFlag) {
    // The columns are the node's flag before the clip, the clip's value, and the flag expected
    // while the clip runs, which equals the value in all four rows.
    const struct {
        bool before, value, during;
    } cases[] = {{true, true, true}, {false, true, true}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        NewTimeline();
        auto* node = Rig(c.before);
        // The clip covers 0.5 s to 1.5 s. At 60 frames a second, 45 frames reach 0.75 s, inside
        // it, and 60 more reach 1.75 s, after its end.
        auto clip = AddClip<nolt::ActiveCameraNodePlayableAsset>(0.5, 1);
        clip->value = c.value;
        Play();
        EXPECT_EQ(node->activeSelf(), c.before) << "not before the clip begins";
        StepFrames(45);
        EXPECT_EQ(node->activeSelf(), c.during) << "before " << c.before << " value " << c.value;
        StepFrames(60);
        EXPECT_EQ(node->activeSelf(), c.before) << "after: before " << c.before << " value " << c.value;
        // Removes the whole rig through its root; a leftover would give the next round a second
        // camera tagged MainCamera.
        engine::Object::Destroy(node->transform()->root()->gameObject());
    }
}

TEST_F(ActiveCameraNodePlayableBeheviourTest, SearchesBelowTheRootOnlyAndLogsAMissingCamera) {
    auto* rig = Make("battle_cam_ani");
    auto* camera = Make("cam", rig);
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    EXPECT_EQ(nolt::ActiveCameraNodePlayableBeheviour::findChild(rig->transform(), "battle_cam_ani"), nullptr)
        << "the root itself is not compared";
    // This node lies three levels down and the next one directly below the root, so a
    // breadth-first search would return the other one.
    auto* deep = Make("battle_cam_ani", Make("b", Make("a", rig)));
    auto* later = Make("battle_cam_ani", rig);
    EXPECT_EQ(nolt::ActiveCameraNodePlayableBeheviour::findChild(rig->transform(), "battle_cam_ani"), deep->transform())
        << "depth first, in child order";
    (void)later;

    // With no camera left, the clip has nothing to start its search from: it logs the missing
    // camera and leaves the node active.
    engine::Object::Destroy(camera);
    AddClip<nolt::ActiveCameraNodePlayableAsset>(0, 1)->value = false;
    Play();
    EXPECT_TRUE(engineLog.Has("没有找到相机"));
    EXPECT_TRUE(deep->activeSelf());
}

TEST_F(ActiveCameraNodePlayableBeheviourTest, APauseWithoutAStartSwitchesNothing) {
    auto* node = Rig(true);
    // Ten frames are about 0.17 s, far from the start at 5 s. Stopping then must not write back a
    // flag that no start has recorded.
    AddClip<nolt::ActiveCameraNodePlayableAsset>(5, 1);
    Play();
    StepFrames(10);
    director->Stop();
    EXPECT_TRUE(node->activeSelf());
}

TEST_F(ActiveCameraNodePlayableBeheviourTest, ActsInThePreview) {
    Preview();
    auto* node = Rig(true);
    // The value is left at its default, which is false, so an inactive node proves that the clip
    // acted.
    AddClip<nolt::ActiveCameraNodePlayableAsset>(0, 1);
    Play();
    EXPECT_FALSE(node->activeSelf());
}

} // namespace
