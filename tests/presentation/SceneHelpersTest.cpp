/*
 * Checks helpers that scroll textures and one that measures a camera's place relative to battle
 * stations. The texture tests build a renderer, run frames and read the offset back from the
 * renderer's own materials, to prove that shared ones stay as they were. The AssistCamera tests
 * work differently: their results change in Gizmos::DrawPass, not in a frame step, so they turn
 * the camera, run the pass and then read its fields and the drawn lines.
 */
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureTiling.h"
#include "presentation/AssistCamera.h"
#include "presentation/Station.h"
#include "presentation/StationMgr.h"
#include "presentation/UVAnim.h"
#include "presentation/UVScroller.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::TextureTiling;
using engine::Vector3;

// Exact in binary, so four frames add up to exactly one second and offsets can be compared
// closely.
constexpr float kQuarter = 0.25f;

class SceneHelpersTest : public nolt::test::FreshWorld {
protected:
    // Gives each slot a material of its own, so a write to one slot cannot show up in another. The
    // slot count also lets a test ask for a slot that does not exist.
    static engine::Renderer* Drawn(const std::string& name, int slots) {
        auto* renderer = GameObject::Create(name)->AddComponent<engine::Renderer>();
        for (int i = 0; i < slots; ++i) {
            renderer->sharedMaterials.push_back(
                std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Unlit")));
        }
        return renderer;
    }
    static void expectNear(const Vector3& actual, const Vector3& expected, const std::string& where) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << where;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << where;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << where;
    }
};

TEST_F(SceneHelpersTest, UVAnimScrollsWithGameTimeAndKeepsTheScale) {
    auto* renderer = Drawn("water", 1);
    const auto shared = renderer->sharedMaterials[0];
    // The vector holds the scale in x and y and the offset in z and w. A scale other than 1 shows
    // whether scrolling overwrites it.
    shared->SetVector("_MainTex_ST", {2, 3, 0, 0});
    auto* anim = renderer->gameObject()->AddComponent<nolt::UVAnim>();
    anim->scrollSpeed_Y = 2;
    StepFrames(4, kQuarter);
    // The offset follows the engine's clock times the speed, so the expected value is computed
    // from the same clock. X was not set here and runs at its default of 0.5.
    const float t = engine::Time::time();
    ASSERT_NE(anim->mat, nullptr);
    EXPECT_NE(anim->mat, shared) << "the renderer's own copy";
    EXPECT_FLOAT_EQ(TextureTiling::GetTextureOffset(*shared, "_MainTex").y, 0) << "the shared one stays";
    const auto st = TextureTiling::GetScaleOffset(*anim->mat, "_MainTex");
    EXPECT_FLOAT_EQ(st.x, 2);
    EXPECT_FLOAT_EQ(st.y, 3);
    EXPECT_FLOAT_EQ(st.z, t * 0.5f);
    EXPECT_FLOAT_EQ(st.w, t * 2);

    auto* bare = GameObject::Create("bare")->AddComponent<nolt::UVAnim>();
    EXPECT_NO_THROW(Step());
    EXPECT_EQ(bare->mat, nullptr);
}

// The offset grows by frame time times speed. One second gives x = 1 at the speed set here and y =
// 0.5 at the default speed. Slot 0 must not even gain the property.
TEST_F(SceneHelpersTest, UVScrollerAccumulatesFrameTimeOnItsSlot) {
    auto* renderer = Drawn("belt", 2);
    auto* scroller = renderer->gameObject()->AddComponent<nolt::UVScroller>();
    scroller->targetMaterialSlot = 1;
    scroller->speedX = 1;
    StepFrames(4, kQuarter);
    const auto& own = renderer->materials();
    const auto offset = TextureTiling::GetTextureOffset(*own[1], "_MainTex");
    EXPECT_FLOAT_EQ(offset.x, 1);
    EXPECT_FLOAT_EQ(offset.y, 0.5f);
    EXPECT_FALSE(own[0]->HasProperty("_MainTex_ST"));

    // One slot past the end and one below zero. Nothing can be drawn, yet the counter goes on: 2
    // frames x 0.25 x the default speed of 0.5 = 0.25.
    for (const int slot : {2, -1}) {
        auto* missing = Drawn("short", 1)->gameObject()->AddComponent<nolt::UVScroller>();
        missing->targetMaterialSlot = slot;
        EXPECT_NO_THROW(StepFrames(2, kQuarter)) << slot;
        EXPECT_FLOAT_EQ(missing->timeWentX, 0.25f) << "the time still goes on";
    }
}

// Sets up one station with five enemy places and three assist places. The enemy place at index 4
// is the anchor, put at {10, 0, 20} so that offsets differ on x and z. The camera is given no
// station and has to reach it through the manager.
class AssistCameraTest : public SceneHelpersTest {
protected:
    void SetUp() override {
        SceneHelpersTest::SetUp();
        auto* manager = GameObject::Create("stations")->AddComponent<nolt::StationMgr>();
        station = GameObject::Create("formation")->AddComponent<nolt::Station>();
        manager->stationList->push_back(station);
        for (int i = 0; i < 5; ++i) {
            station->enemeyStationList.push_back(GameObject::Create("e" + std::to_string(i))->transform());
        }
        for (int i = 0; i < 3; ++i) {
            station->assistStationList.push_back(GameObject::Create("a" + std::to_string(i))->transform());
        }
        station->enemeyStationList[4]->SetPosition({10, 0, 20});
        auto* cam = GameObject::Create("camera");
        cam->transform()->SetPosition({0, 10, 0});
        assist = cam->AddComponent<nolt::AssistCamera>();
        // Lets the new components go through a first frame before a test uses them.
        Step();
    }
    nolt::Station* station = nullptr;
    nolt::AssistCamera* assist = nullptr;
};

TEST_F(AssistCameraTest, GroundPointAndOffsetsFromTheAnchor) {
    // Looking down 45 degrees along +z from 10 up meets the ground 10 ahead.
    assist->transform()->SetEulerAngles({45, 0, 0});
    engine::Gizmos::DrawPass();
    expectNear(assist->point, {0, 0, 10}, "point");
    // Both offsets are measured from the anchor: the ground point {0, 0, 10} minus {10, 0, 20}
    // gives the look offset, and the camera's {0, 10, 0} minus the same anchor gives the stand
    // offset.
    expectNear(assist->LookAtOffset, {-10, 0, -10}, "look offset");
    expectNear(assist->StandOffset, {-10, 10, -20}, "stand offset");
    ASSERT_EQ(engine::Gizmos::lines().size(), 1u);
    EXPECT_EQ(engine::Gizmos::lines()[0].color, (engine::Color{1, 0, 0, 1}));
    expectNear(engine::Gizmos::lines()[0].to, {0, 0, 10}, "line end");

    Step();
    EXPECT_EQ(engine::Gizmos::lines().size(), 1u) << "frames do not run the pass";
}

TEST_F(AssistCameraTest, ParallelRayOrShortListsDrawAndChangeNothing) {
    // Facing straight along +z at height 10, the ray never meets the ground, so there is no point
    // to store.
    assist->transform()->SetEulerAngles({0, 0, 0});
    engine::Gizmos::DrawPass();
    EXPECT_TRUE(engine::Gizmos::lines().empty()) << "a ray parallel to the ground";
    expectNear(assist->point, {}, "unchanged");

    assist->transform()->SetEulerAngles({45, 0, 0});
    // Now the ray does hit the ground, which leaves the missing third assist place as the reason
    // for doing nothing.
    station->assistStationList.pop_back();
    engine::Gizmos::DrawPass();
    EXPECT_TRUE(engine::Gizmos::lines().empty()) << "two assist stations";
    expectNear(assist->LookAtOffset, {}, "unchanged");

    // The draw pass must no longer call a component that has been destroyed.
    engine::Object::Destroy(assist);
    EXPECT_NO_THROW(engine::Gizmos::DrawPass());
}

} // namespace
