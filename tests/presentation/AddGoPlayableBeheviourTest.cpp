// test-labels: threads
#include "presentation/AddGoPlayableBeheviour.h"

#include "presentation/AddGoPlayableAsset.h"
#include "tests/presentation/ClipWorld.h"

namespace {

class AddGoPlayableBeheviourTest : public nolt::test::ClipWorld {
protected:
    void SetUp() override {
        ClipWorld::SetUp();
        PrefabBundle("fx_boom");
        // The counterpart to fx_boom: its load succeeds but gives no GameObject to spawn.
        Bundle("plain");
        Pack();
    }
    // Adds a 1 s clip with no parent; the tests set a bound node or a path on the returned asset
    // before they call Play.
    std::shared_ptr<nolt::AddGoPlayableAsset> Spawn(const std::string& name, double start = 0) {
        auto clip = AddClip<nolt::AddGoPlayableAsset>(start, 1);
        clip->goResName = name;
        return clip;
    }
};

TEST_F(AddGoPlayableBeheviourTest, SpawnsUnderTheBoundParentKeepingLocalPlacementAndKeepsOneReferencePerPlay) {
    auto* parent = Make("holder", Make("stage"));
    // Moves the parent away from the origin so that the two ways of attaching differ: keeping the
    // local placement puts the instance at x = 5, while keeping the world placement would leave it
    // at 0.
    parent->transform()->SetPosition({5, 0, 0});
    auto clip = Spawn("fx_boom");
    clip->parentNode.exposedName = "parent";
    director->SetReferenceValue("parent", parent->transform());
    Play();
    EXPECT_EQ(clip->path, "stage/holder");
    auto* instance = parent->transform()->Find("fx_boom");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->position(), (engine::Vector3{5, 0, 0})) << "the local placement is kept";
    EXPECT_EQ(refs("fx_boom"), 2) << "the load's reference and the extra one";

    // 61 frames pass the clip's end at 1 s. The end gives back one of the two references, so 2
    // becomes 1.
    StepFrames(61);
    EXPECT_EQ(parent->transform()->Find("fx_boom"), nullptr) << "destroyed at the clip end";
    EXPECT_EQ(refs("fx_boom"), 1) << "one reference stays per play";
}

TEST_F(AddGoPlayableBeheviourTest, FindsTheParentByPathOrLeavesTheInstanceWhereItIs) {
    auto* slot = Make("slot", Make("stage"));
    Spawn("fx_boom")->path = "stage/slot";
    Spawn("fx_boom")->path = "stage/none";
    Play();
    EXPECT_NE(slot->transform()->Find("fx_boom"), nullptr);
    int roots = 0;
    // Counts only instances without a parent, which leaves out the one attached to the slot.
    for (auto* object : engine::Engine::Instance().Objects()) {
        roots += object->name() == "fx_boom" && !object->transform()->parent() ? 1 : 0;
    }
    EXPECT_EQ(roots, 1) << "the parent was not found: the instance stays a root";
    // Two clips with two references each.
    EXPECT_EQ(refs("fx_boom"), 4);
}

TEST_F(AddGoPlayableBeheviourTest, ANonObjectResultSpawnsNothingButStillCounts) {
    Spawn("plain");
    Play();
    EXPECT_EQ(engine::GameObject::Find("plain"), nullptr);
    EXPECT_EQ(refs("plain"), 2);
    // The stop gives back one reference although there is no instance to destroy, the same balance
    // as for a real spawn.
    director->Stop();
    EXPECT_EQ(refs("plain"), 1);
}

TEST_F(AddGoPlayableBeheviourTest, APauseWithoutAStartAndThePreviewDoNothing) {
    Spawn("fx_boom", 3);
    Play();
    director->Stop();
    EXPECT_EQ(record("fx_boom"), nullptr) << "never loaded, nothing returned";

    Preview();
    Play();
    // 200 frames are about 3.3 s, so playback has time to pass the clip's start at 3 s; the
    // missing record shows that the preview loads nothing.
    StepFrames(200);
    EXPECT_EQ(record("fx_boom"), nullptr);
}

} // namespace
