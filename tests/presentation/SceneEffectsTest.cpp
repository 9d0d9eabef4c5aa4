/*
 * Runs scene behaviours frame by frame in a small world and checks what can be seen from outside:
 * active flags, transforms, component fields and logged errors. A test builds its objects, sets
 * public fields, then calls Step or StepFrames, and the behaviours act on those fields as the
 * frames run. A Handle is used where a test must ask whether something still exists. The tests
 * built on the LerpCamera fixture share one moved transform, flow2, and read the camera's effect
 * from its position.
 */
#include "engine/assets/Prefab.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/BaseEffectMono.h"
#include "presentation/BindTransform.h"
#include "presentation/Delay.h"
#include "presentation/LerpCamera.h"
#include "presentation/MirrorLookAtConstraint.h"
#include "presentation/SelfRotate.h"
#include "presentation/UVAnim.h"
#include "presentation/UVScroller.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

// Quarter seconds are exact in float, so due times fall on frames.
constexpr float kQuarter = 0.25f;

class SceneEffectsTest : public nolt::test::FreshWorld {
protected:
    // Compares axis by axis with a tolerance of 1e-4, because rotated values carry float error.
    // The where text goes into the failure message, so a failing row of a looped table can be told
    // from the others.
    static void expectNear(const Vector3& actual, const Vector3& expected, const std::string& where) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << where;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << where;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << where;
    }
};

TEST_F(SceneEffectsTest, DelayedCallsRunWhileInactiveAndEndWithTheirBehaviour) {
    auto* go = GameObject::Create("host");
    auto* kept = go->AddComponent<nolt::SelfRotate>();
    auto* dropped = go->AddComponent<nolt::SelfRotate>();
    int keptCalls = 0;
    int droppedCalls = 0;
    // Both calls are queued at time 0, before any frame. A delay of 0.5 is therefore too early on
    // the first quarter frame and due on the second.
    engine::DelayedCalls::Invoke(
        *kept, [&] { ++keptCalls; }, 0.5f);
    engine::DelayedCalls::Invoke(
        *dropped, [&] { ++droppedCalls; }, 0.5f);
    go->SetActive(false);
    // A call belongs to its component, not to the object. Destroying one of the two SelfRotate
    // components on the same host drops that call and leaves its sibling's in place.
    engine::Object::Destroy(dropped);
    Step(kQuarter);
    EXPECT_EQ(keptCalls, 0);
    Step(kQuarter);
    EXPECT_EQ(keptCalls, 1) << "an inactive object's call still runs";
    EXPECT_EQ(droppedCalls, 0);
    // Another full second would expose a repeating call. The pending count then shows that the
    // dropped call was really removed from the queue.
    StepFrames(4, kQuarter);
    EXPECT_EQ(keptCalls, 1) << "once";
    EXPECT_EQ(engine::DelayedCalls::PendingCount(), 0);
}

// The delays count from the first frame, not from creation. The first step lands at 0.25, so a
// SpawnDelay of 0.5 shows the object at 0.75, the third step. RecycleDelay runs from that showing,
// so a value of 1 destroys the object at 1.75, the seventh step.
TEST_F(SceneEffectsTest, EffectSpawnsLateAndRecyclesItself) {
    auto* go = GameObject::Create("effect");
    auto* fx = go->AddComponent<nolt::BaseEffectMono>();
    fx->SpawnDelay = 0.5f;
    fx->RecycleDelay = 1;
    // Must be taken while the object lives: go dangles once the effect destroys itself, whereas
    // the handle simply tests false.
    Handle<GameObject> effect(go);
    Step(kQuarter);
    EXPECT_FALSE(go->activeSelf()) << "hidden from the start";
    Step(kQuarter);
    EXPECT_FALSE(go->activeSelf());
    Step(kQuarter);
    EXPECT_TRUE(go->activeSelf()) << "shows 0.5 s after start";
    StepFrames(3, kQuarter);
    EXPECT_TRUE(effect) << "visible for 1 s";
    Step(kQuarter);
    EXPECT_FALSE(effect) << "then destroyed";

    // With kNever the effect has no end. Twenty quarter frames are five seconds, after which the
    // object must still exist and be visible.
    auto* stays = GameObject::Create("stays")->AddComponent<nolt::BaseEffectMono>();
    stays->RecycleDelay = nolt::BaseEffectMono::kNever;
    Handle<GameObject> lasting(stays->gameObject());
    StepFrames(20, kQuarter);
    EXPECT_TRUE(lasting);
    EXPECT_TRUE(lasting->activeSelf());
}

TEST_F(SceneEffectsTest, DelayShowsItsTargetAndMayPauseItsParticles) {
    for (const bool pause : {false, true}) {
        auto* holder = GameObject::Create("delay");
        auto* target = GameObject::Create("target");
        auto* particles = target->AddComponent<engine::ParticleSystem>();
        auto* delay = holder->AddComponent<nolt::Delay>();
        delay->target = target;
        delay->delayTime = 0.5f;
        // The flag takes effect on the particles of the target once it is shown. Running both
        // values proves that particles are paused on request and otherwise left playing.
        delay->SetIsPause(pause);
        Step(kQuarter);
        EXPECT_FALSE(target->activeSelf()) << pause;
        EXPECT_TRUE(holder->activeSelf()) << "only the target hides";
        StepFrames(2, kQuarter);
        EXPECT_TRUE(target->activeSelf()) << pause;
        EXPECT_EQ(particles->isPaused(), pause);
    }
    // With no target set, the Delay hides the object it sits on, so whatever shows it again has to
    // work while its own object is inactive.
    auto* self = GameObject::Create("self");
    self->AddComponent<nolt::Delay>();
    Step(kQuarter);
    EXPECT_FALSE(self->activeSelf()) << "the default target is its own object";
    StepFrames(4, kQuarter);
    EXPECT_TRUE(self->activeSelf());

    auto* gone = GameObject::Create("gone");
    GameObject::Create("holder")->AddComponent<nolt::Delay>()->target = gone;
    Step(kQuarter);
    // Destroyed after it was hidden and before it was due to show. The default delay, which ran
    // out within four frames above, passes during the six frames that follow.
    engine::Object::Destroy(gone);
    EXPECT_NO_THROW(StepFrames(6, kQuarter)) << "a destroyed target is skipped";
}

// The follower is hidden when the root's x scale is almost zero, whatever its sign, or when
// followed scale divided by root scale is below 0.3. So 0.7 / 2 = 0.35 stays visible, 0.5 / 2 =
// 0.25 hides, and exactly 0.3 / 1 is still visible.
TEST_F(SceneEffectsTest, FollowerHidesByScaleRatio) {
    struct Case {
        float rootScale;
        float followedScale;
        bool hidden;
    };
    const std::vector<Case> cases{{0.005f, 1, true}, {-0.005f, 1, true}, {1, 0.29f, true},
                                  {1, 0.3f, false},  {2, 0.7f, false},   {2, 0.5f, true}};
    for (const auto& c : cases) {
        const std::string where = std::to_string(c.rootScale) + " / " + std::to_string(c.followedScale);
        auto* root = GameObject::Create("root")->transform();
        root->localScale = {c.rootScale, 1, 1};
        auto* relate = GameObject::Create("relate")->transform();
        relate->localScale = {c.followedScale, 1, 1};
        relate->SetPosition({3, 4, 5});
        relate->SetEulerAngles({0, 90, 0});
        auto* org = GameObject::Create("org")->transform();
        auto* bind = org->gameObject()->AddComponent<nolt::BindTransform>();
        bind->relate = relate;
        bind->root = root;
        bind->org = org;
        Step();
        // Hiding just drops y to -1000. The x and z values and the facing still follow relate, so
        // both are checked for hidden rows too.
        expectNear(org->position(), {3, c.hidden ? -1000.0f : 4.0f, 5}, where);
        expectNear(org->forward(), relate->forward(), where);
    }
    auto* org = GameObject::Create("orphan");
    // The component destroys itself during the step, so a raw pointer could not be tested
    // afterwards.
    Handle<nolt::BindTransform> bind(org->AddComponent<nolt::BindTransform>());
    Step();
    EXPECT_FALSE(bind) << "nothing to follow: the component removes itself";
}

TEST_F(SceneEffectsTest, SelfRotateTurnsByScaledFrameTime) {
    auto* go = GameObject::Create("spinner");
    go->AddComponent<nolt::SelfRotate>()->y = 90;
    engine::Time::SetTimeScale(0.5f);
    // 8 frames x 0.25 x 0.5 make one scaled second, which turns forward from +z to +x. Ignoring
    // the time scale would give 180 degrees and face -z.
    StepFrames(8, kQuarter);
    expectNear(go->transform()->forward(), {1, 0, 0}, "two real seconds at half speed: one second at 90 per second");
}

// Provides a LerpCamera with both of its transforms set. Flow2 is the one the camera moves; its
// height of 7 makes any unwanted change of y visible.
class LerpCameraTest : public SceneEffectsTest {
protected:
    void SetUp() override {
        SceneEffectsTest::SetUp();
        auto* rig = GameObject::Create("rig");
        camera = rig->AddComponent<nolt::LerpCamera>();
        flow2 = GameObject::Create("flow2")->transform();
        camera->Flow = GameObject::Create("flow")->transform();
        camera->Flow2 = flow2;
        flow2->SetPosition({0, 7, 0});
    }
    nolt::LerpCamera* camera = nullptr;
    engine::Transform* flow2 = nullptr;
};

// One axis moves per drag, the larger one, and y wins a tie: {3, 3} gives b = 3 and a = 0. Halves
// round to the even number, so 1.5 and 2.5 both give 2, while 3.5 gives 4. A drag that rounds to 1
// or less in size moves nothing, as {1.4, 0.1} shows.
TEST_F(LerpCameraTest, DragRoundsHalvesToEvenAndMovesAlongTheTurnedView) {
    // The step along local z (x drags) and local x (y drags), turned 20 degrees about the down axis.
    const float c = std::cos(20.0f * 3.14159265f / 180.0f);
    const float s = std::sin(20.0f * 3.14159265f / 180.0f);
    struct Case {
        engine::Vector2 delta;
        float a;
        float b;
    };
    const std::vector<Case> cases{
        {{1.5f, 0.2f}, 2, 0},   {{2.5f, 0}, 2, 0},    {{3.5f, 1}, 4, 0}, {{-2.5f, 0}, -2, 0},
        {{0.4f, 1.4f}, 0, 0},   {{1.4f, 0.1f}, 0, 0}, {{3, 3}, 0, 3},    {{0, 2.5f}, 0, 2},
        {{0.1f, -3.5f}, 0, -4}, {{-1, -1.5f}, 0, -2}, {{0, 1.5f}, 0, 2}, {{0, 0}, 0, 0},
    };
    for (const auto& k : cases) {
        const std::string where = std::to_string(k.delta.x) + ", " + std::to_string(k.delta.y);
        // The drag is added to the current position, so each row has to start from the same place.
        flow2->SetPosition({0, 7, 0});
        camera->SetPositionOffSize(k.delta);
        // Local (b, 0, a) * DragScale turned by -20 degrees about y.
        const float lx = k.b * 0.025f;
        const float lz = k.a * 0.025f;
        // For {1.5, 0.2}, a is 2 and lz is 0.05, so flow2 ends near x = -0.0171 and z = 0.0470,
        // with y still 7.
        expectNear(flow2->position(), {lx * c - lz * s, 7, lx * s + lz * c}, where);
    }
    camera->Flow = nullptr;
    flow2->SetPosition({0, 7, 0});
    camera->SetPositionOffSize({10, 0});
    expectNear(flow2->position(), {0, 7, 0}, "no Flow: no drag");
}

// A NaN that reached DragScale would spread into the position on the first drag. The stored text
// must therefore be refused with one error while the rest of the component is still created.
TEST_F(LerpCameraTest, AStoredDragScaleThatIsNotANumberKeepsTheDefault) {
    nolt::test::EngineLogCapture errors;
    // Listening has to start before Instantiate, since the error is logged while the stored fields
    // are read.
    errors.Listen({engine::LogType::Error});
    engine::Prefab::Node root;
    root.name = "rig";
    root.components = {{"LerpCamera", {{"DragScale", "nan"}}}};
    auto* stored = engine::Prefab(root).Instantiate()->GetComponent<nolt::LerpCamera>();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(errors.Texts(),
              std::vector<std::string>{
                  "LerpCamera: field \"DragScale\" has the unreadable value \"nan\"; the default is kept"});
    stored->Flow = camera->Flow;
    stored->Flow2 = flow2;
    stored->SetPositionOffSize({4, 0});
    const auto at = flow2->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.z)) << "the drag moves by the default scale";
    // The length does not depend on the view's turn: flow2 starts at x = z = 0, so a drag of 4
    // must carry it 4 x 0.025 = 0.1.
    EXPECT_NEAR(std::hypot(at.x, at.z), 4 * 0.025f, 1e-5f);
}

// is20 selects the set of limits. When true, the defaults apply: x from -25 to 10 and z from -48
// to 5. When false, the fields ending in 16 apply. A camera in move state is not clamped, y is
// never changed in these rows, and closeVector3 takes the resulting position in either state.
TEST_F(LerpCameraTest, BoundsClampOutsideMoveStateAndTheCloseSpotFollows) {
    struct Case {
        Vector3 at;
        bool is20;
        bool moving;
        Vector3 expected;
    };
    const std::vector<Case> cases{
        {{30, 1, 0}, true, false, {10, 1, 0}},        {{0, 1, -60}, true, false, {0, 1, -48}},
        {{-40, 1, 9}, true, false, {-25, 1, 5}},      {{30, 1, -60}, true, true, {30, 1, -60}},
        {{0, 1, 0}, true, false, {0, 1, 0}},          {{12, 1, 0}, false, false, {11, 1, 0}},
        {{-30, 1, -50}, false, false, {-26, 1, -49}},
    };
    camera->TargetMinX16 = -26;
    camera->TargetMaxX16 = 11;
    camera->TargetMinZ16 = -49;
    camera->TargetMaxZ16 = 6;
    for (const auto& k : cases) {
        camera->is20 = k.is20;
        camera->SetMoveState(k.moving);
        flow2->SetPosition(k.at);
        Step();
        expectNear(flow2->position(), k.expected, "clamped");
        expectNear(camera->closeVector3, k.expected, "close spot");
    }
    // No frame may run between these two calls: a step would store {3, 1, 4} as the new close
    // spot. As it is, closeVector3 still holds the result of the last row, {-26, 1, -49}.
    camera->SetPosition(3, 4);
    expectNear(flow2->position(), {3, 1, 4}, "SetPosition keeps the height");
    camera->SetClosePosition();
    expectNear(flow2->position(), {-26, 1, -49}, "back to the close spot");
}

TEST_F(SceneEffectsTest, GridsAreKeptByTheNumberInTheirNames) {
    auto* grids = GameObject::Create("grids")->transform();
    std::vector<engine::Transform*> children;
    // "x" and "12a" both become key 0, since digits followed by letters do not count as a number,
    // and "3" appears twice. Five children therefore leave three keys.
    for (const char* name : {"3", "x", "7", "3", "12a"}) {
        children.push_back(GameObject::Create(name)->transform());
        children.back()->SetParent(grids);
    }
    // A grandchild with a non-numeric name. If the search went deeper than direct children, it
    // could take over key 0.
    GameObject::Create("deep")->transform()->SetParent(children[2]);
    auto* go = GameObject::Create("rig");
    // The object stays inactive while GridsRoot is assigned, so the map is built on activation
    // with the root already known.
    go->SetActive(false);
    auto* camera = go->AddComponent<nolt::LerpCamera>();
    camera->GridsRoot = grids;
    go->SetActive(true);
    ASSERT_TRUE(camera->gridMap.has_value());
    const auto& map = *camera->gridMap;
    ASSERT_EQ(map.size(), 3u) << "direct children only";
    EXPECT_EQ(map.at(3).get(), children[3]) << "a later child of the same key replaces the earlier";
    EXPECT_EQ(map.at(0).get(), children[4]) << "names that are not numbers become 0";
    EXPECT_EQ(map.at(7).get(), children[2]);
    // A second Init with no root would empty the map if it were rebuilt, so the unchanged size
    // shows that the first one is kept.
    camera->GridsRoot = nullptr;
    camera->Init();
    EXPECT_EQ(camera->gridMap->size(), 3u) << "made once";
}

// The search for the name ignores case and covers ten ancestors. With levels = 1 the named object
// is the direct parent, with 10 it is the last one reached, and with 11 it is one too far, so the
// roll keeps its sign.
TEST_F(SceneEffectsTest, MirroringLooksTenAncestorsUp) {
    for (const auto& [levels, mirrored] : std::vector<std::pair<int, bool>>{{1, true}, {10, true}, {11, false}}) {
        auto* top = GameObject::Create("RiGhT")->transform();
        auto* node = top;
        // Adds levels - 1 nodes below the named one, which makes it ancestor number "levels" of
        // the looker.
        for (int i = 1; i < levels; ++i) {
            auto* next = GameObject::Create("step")->transform();
            next->SetParent(node);
            node = next;
        }
        auto* go = GameObject::Create("looker");
        go->transform()->SetParent(node);
        // Parent, constraint and Roll are all in place before the mirror component first becomes
        // active.
        go->SetActive(false);
        auto* constraint = go->AddComponent<engine::LookAtConstraint>();
        auto* mirror = go->AddComponent<nolt::MirrorLookAtConstraint>();
        mirror->Roll = 15;
        go->SetActive(true);
        Step();
        EXPECT_EQ(mirror->isMirror, mirrored) << levels;
        EXPECT_FLOAT_EQ(constraint->roll, mirrored ? -15.0f : 15.0f) << levels;
        // A foreign value acts as a marker: if the component wrote its roll on every frame, 99
        // would be overwritten by 15 or -15.
        constraint->roll = 99;
        Step();
        EXPECT_FLOAT_EQ(constraint->roll, 99) << "an unchanged roll is not written again";
    }
    auto* bare = GameObject::Create("bare")->AddComponent<nolt::MirrorLookAtConstraint>();
    bare->Roll = 5;
    EXPECT_NO_THROW(Step()) << "no constraint: skipped";
}

// A prefab holds component names and field values as text. This covers the lookup of each
// behaviour by name and the conversion to float, negative float, int and bool. A type or field
// that is renamed in code no longer matches the names stored here.
TEST_F(SceneEffectsTest, PrefabsMakeTheBehavioursByTypeName) {
    engine::Prefab::Node root;
    root.name = "effect";
    root.components = {{"BaseEffectMono", {{"SpawnDelay", "0.5"}, {"RecycleDelay", "-1"}}},
                       {"SelfRotate", {{"y", "90"}}},
                       {"LerpCamera", {{"TargetMaxX", "3"}, {"is20", "false"}}},
                       {"Delay", {{"delayTime", "2"}, {"mIsPause", "true"}}},
                       {"UVAnim", {{"scrollSpeed_X", "1"}}},
                       {"UVScroller", {{"targetMaterialSlot", "2"}}},
                       {"MirrorLookAtConstraint", {{"Roll", "7"}}},
                       {"BindTransform", {{"forward", "false"}}}};
    auto* go = engine::Prefab(root).Instantiate();
    // Stops the test here, because the lines below dereference go without a further check.
    ASSERT_NE(go, nullptr);
    EXPECT_FLOAT_EQ(go->GetComponent<nolt::BaseEffectMono>()->SpawnDelay, 0.5f);
    EXPECT_FLOAT_EQ(go->GetComponent<nolt::BaseEffectMono>()->RecycleDelay, -1);
    EXPECT_FLOAT_EQ(go->GetComponent<nolt::SelfRotate>()->y, 90);
    EXPECT_FLOAT_EQ(go->GetComponent<nolt::LerpCamera>()->TargetMaxX, 3);
    EXPECT_FALSE(go->GetComponent<nolt::LerpCamera>()->is20);
    EXPECT_FLOAT_EQ(go->GetComponent<nolt::Delay>()->delayTime, 2);
    EXPECT_TRUE(go->GetComponent<nolt::Delay>()->mIsPause);
    EXPECT_FLOAT_EQ(go->GetComponent<nolt::UVAnim>()->scrollSpeed_X, 1);
    EXPECT_EQ(go->GetComponent<nolt::UVScroller>()->targetMaterialSlot, 2);
    EXPECT_FLOAT_EQ(go->GetComponent<nolt::MirrorLookAtConstraint>()->Roll, 7);
    EXPECT_FALSE(go->GetComponent<nolt::BindTransform>()->forward);
}

} // namespace
