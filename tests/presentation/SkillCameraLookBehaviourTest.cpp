// test-labels: threads
#include "presentation/SkillCameraLookBehaviour.h"

#include "presentation/FightViewState.h"
#include "presentation/SkillCameraLookAsset.h"
#include "presentation/StationMgr.h"
#include "tests/presentation/ClipWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using nolt::SkillCameraLookBehaviour;

void expectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Plays camera clips on a director with two child cameras and one station of nine places per side.
// Index 4 of a list is the anchor. The two anchors lie on opposite sides of the origin, so a wrong
// list shows up in the position.
class SkillCameraLookBehaviourTest : public nolt::test::ClipWorld {
protected:
    void SetUp() override {
        ClipWorld::SetUp();
        // The order of creation matters: camera(index) goes by child position, so cam has to be
        // child 0 and cam1 child 1.
        Make("cam", director->gameObject())->transform()->SetPosition({1, 2, 3});
        Make("cam1", director->gameObject())->transform()->SetPosition({-1, 7, -3});
        auto* manager = Make("stations")->AddComponent<nolt::StationMgr>();
        station = Make("formation", manager->gameObject())->AddComponent<nolt::Station>();
        manager->stationList->push_back(station);
        for (int i = 0; i < 9; ++i) {
            station->enemeyStationList.push_back(Make("e" + std::to_string(i))->transform());
            station->friendStationList.push_back(Make("f" + std::to_string(i))->transform());
        }
        station->enemeyStationList[4]->SetPosition({10, 0, 20});
        station->friendStationList[4]->SetPosition({-10, 0, -20});
    }
    // The stand offset lies 8 behind the anchor on z. That distance is what makes a mirrored
    // position differ from a plain one.
    std::shared_ptr<nolt::SkillCameraLookAsset> Look(bool lookDefender) {
        auto clip = AddClip<nolt::SkillCameraLookAsset>(0, 1);
        clip->lookDefender = lookDefender;
        clip->standOffset = {0, 5, -8};
        clip->lookOffset = {0, 1, 0};
        return clip;
    }
    [[nodiscard]] engine::Transform* camera(int index) const {
        return director->gameObject()->transform()->GetChild(index);
    }
    // Where the camera looks: a point along its forward at the distance of target.
    void expectLooksAt(engine::Transform* cam, const Vector3& target) const {
        // Going along forward by the target's distance lands on the target if the view is right,
        // so direction can be checked as a point.
        const float distance = (target - cam->position()).magnitude();
        expectNear(cam->position() + cam->forward() * distance, target, "looks at");
    }

    nolt::Station* station = nullptr;
};

// Anchor {10, 0, 20} plus the stand offset gives {10, 5, 12}. Mirroring across the line through
// the anchor along x turns z = 12 into 20 + 8 = 28. The look point lies on that line and stays the
// same.
TEST_F(SkillCameraLookBehaviourTest, ThePlayersSkillIsMirroredAcrossTheAnchorAndLogged) {
    nolt::FightViewState::FriendDoingSkill() = true;
    Look(true);
    Play();
    EXPECT_TRUE(engineLog.Has("原stand(10.00, 5.00, 12.00),look(10.00, 1.00, 20.00)"));
    EXPECT_TRUE(engineLog.Has("镜像stand(10.00, 5.00, 28.00),look(10.00, 1.00, 20.00)"));
    expectNear(camera(1)->position(), {10, 5, 28}, "stand");
    expectLooksAt(camera(1), {10, 1, 20});
    expectNear(camera(0)->position(), {1, 2, 3}, "cam1 is the default, cam stays");
}

// The enemy list is used when both flags are equal, the friend list when they differ. Mirroring
// depends on friendActs alone: from the friend anchor at z = -20 the stand is at -28 for an acting
// enemy and at -12 for an acting friend.
TEST_F(SkillCameraLookBehaviourTest, TheSideAndListFollowWhoActsAndWhoIsLookedAt) {
    const struct {
        bool friendActs, lookDefender;
        Vector3 stand;
    } cases[] = {
        {false, true, {-10, 5, -28}}, // the enemy acts, looks at the defenders: the player's side
        {false, false, {10, 5, 12}},  // the enemy looks at itself
        {true, false, {-10, 5, -12}}, // the player's side looks at itself, mirrored
    };
    for (const auto& c : cases) {
        // A new timeline brings a new director, so both cameras have to be made again in the same
        // order. The log is cleared as well, or text from an earlier row could satisfy the check.
        NewTimeline();
        Make("cam", director->gameObject());
        Make("cam1", director->gameObject());
        nolt::FightViewState::FriendDoingSkill() = c.friendActs;
        engineLog.Clear();
        Look(c.lookDefender);
        Play();
        expectNear(camera(1)->position(), c.stand, "acts " + std::to_string(c.friendActs));
        EXPECT_EQ(engineLog.Has("原stand"), c.friendActs);
    }
}

TEST_F(SkillCameraLookBehaviourTest, AShortListAnchorsAtTheCameraAndCamMovesTheFirstChild) {
    nolt::FightViewState::FriendDoingSkill() = true;
    // Four entries leave no index 4, so the camera's own position serves as the anchor. Cam at {1,
    // 2, 3} plus {0, 5, 0} gives {1, 7, 3}; with no z offset, mirroring does not move it.
    station->enemeyStationList.resize(4);
    auto clip = Look(true);
    clip->standOffset = {0, 5, 0};
    clip->cameratype = nolt::cameraType::cam;
    Play();
    expectNear(camera(0)->position(), {1, 7, 3}, "the mirror line passes through the camera");
    expectNear(camera(1)->position(), {-1, 7, -3}, "cam1 untouched");
}

TEST_F(SkillCameraLookBehaviourTest, NoStationCameraOrRunningGameLeavesTheCameraAlone) {
    // The list holds a single station at index 0, so index 1 finds none. The second clip also asks
    // for a camera value outside the named ones.
    nolt::StationMgr::Singleton()->stationIdx = 1;
    Look(true);
    auto far = Look(true);
    far->cameratype = static_cast<nolt::cameraType>(5);
    Play();
    expectNear(camera(1)->position(), {-1, 7, -3}, "no station");
    director->Stop();

    // The station is valid again, so preview mode is now what keeps the camera still.
    nolt::StationMgr::Singleton()->stationIdx = 0;
    Preview();
    Play();
    expectNear(camera(1)->position(), {-1, 7, -3}, "preview");
}

// The pedal is the foot of the perpendicular from p to the line through a and b, and the mirror
// point is 2 x pedal - p. For p = {1, 0} and the diagonal that is {1, 1} - {1, 0} = {0, 1}. The
// vertical line has no finite slope, so a formula dividing by the difference in x would fail
// there.
TEST(SkillCameraLookMath, PedalAndMirrorInTheGroundPlane) {
    const struct {
        Vector2 a, b, p, pedal, mirror;
    } cases[] = {
        {{0, 0}, {1, 1}, {1, 0}, {0.5f, 0.5f}, {0, 1}},
        {{2, 0}, {2, 5}, {4, 3}, {2, 3}, {0, 3}},    // vertical line
        {{0, 1}, {3, 1}, {5, -2}, {5, 1}, {5, 4}},   // horizontal line
        {{0, 0}, {2, -2}, {0, 2}, {-1, 1}, {-2, 0}}, // a falling diagonal
    };
    for (const auto& c : cases) {
        const Vector2 pedal = SkillCameraLookBehaviour::CalcPedal(c.a, c.b, c.p);
        const Vector2 mirror = SkillCameraLookBehaviour::MirrorPoint(c.a, c.b, c.p);
        EXPECT_NEAR(pedal.x, c.pedal.x, 1e-5f) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(pedal.y, c.pedal.y, 1e-5f) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(mirror.x, c.mirror.x, 1e-5f) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(mirror.y, c.mirror.y, 1e-5f) << c.p.x << "," << c.p.y;
    }
}

} // namespace
