#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "tests/support/FreshWorld.h"

#include <cmath>

namespace {

class TransformTest : public nolt::test::FreshWorld {};

void expectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(TransformTest, WorldPlacementFollowsTheParents) {
    auto* parent = engine::GameObject::Create("parent");
    auto* child = engine::GameObject::Create("child");
    parent->transform()->SetPosition({1, 0, 0});
    parent->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    child->transform()->SetParent(parent->transform());
    child->transform()->localPosition = {1, 0, 0};
    expectNear(child->transform()->position(), {1, 0, -1});

    child->transform()->SetPosition({0, 2, 0});
    expectNear(child->transform()->position(), {0, 2, 0});
    child->transform()->SetRotation(engine::Quaternion::identity());
    const auto rotation = child->transform()->rotation();
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-5f);

    const auto local = child->transform()->localPosition;
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(child->transform()->position(), local) << "a new parent keeps the local placement";
}

TEST_F(TransformTest, ScalesCarryDownTheHierarchyAndPlacePoints) {
    auto* parent = engine::GameObject::Create("parent");
    auto* child = engine::GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    parent->transform()->localScale = {2, 3, 4};
    parent->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    child->transform()->localScale = {0.5f, 1, 2};
    child->transform()->localPosition = {1, 1, 1};
    expectNear(child->transform()->lossyScale(), {1, 3, 8});
    expectNear(child->transform()->position(), {4, 3, -2});
    child->transform()->SetPosition({0, 6, 0});
    expectNear(child->transform()->localPosition, {0, 2, 0});
    parent->transform()->localScale = {0, 1, 1};
    child->transform()->SetPosition({5, 0, 0});
    EXPECT_TRUE(std::isfinite(child->transform()->localPosition.x)) << "a zero scale gives no infinity";
}

TEST_F(TransformTest, EulerAnglesRoundTripAndRotateTurnsInSelfOrWorldSpace) {
    const engine::Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 45, 120}, {90, 30, 0}};
    auto* object = engine::GameObject::Create("o");
    for (const auto& angles : cases) {
        object->transform()->SetEulerAngles(angles);
        const auto back = engine::Quaternion::Euler(object->transform()->eulerAngles()) * engine::Vector3{1, 2, 3};
        const auto expected = object->transform()->rotation() * engine::Vector3{1, 2, 3};
        // Straight up or down (x at 90) floats lose a little of y and z.
        EXPECT_NEAR((back - expected).magnitude(), 0, 2e-3f) << angles.x << "," << angles.y << "," << angles.z;
    }
    object->transform()->SetLocalEulerAngles({0, 90, 0});
    expectNear(object->transform()->localEulerAngles(), {0, 90, 0});

    object->transform()->Rotate({90, 0, 0}, engine::Space::Self);
    expectNear(object->transform()->forward(), {0, -1, 0});
    object->transform()->SetLocalEulerAngles({0, 90, 0});
    object->transform()->Rotate({90, 0, 0}, engine::Space::World);
    // About the world x axis: forward along x stays, up turns to z.
    expectNear(object->transform()->forward(), {1, 0, 0});
    expectNear(object->transform()->up(), {0, 0, 1});
}

TEST_F(TransformTest, LookAtPointsForwardWithUpKept) {
    auto* object = engine::GameObject::Create("o");
    object->transform()->SetPosition({1, 0, 0});
    object->transform()->LookAt({1, 0, 5});
    expectNear(object->transform()->forward(), {0, 0, 1});
    object->transform()->LookAt({4, 4, 0});
    expectNear(object->transform()->forward(), {0.6f, 0.8f, 0});
    EXPECT_NEAR(object->transform()->right().y, 0, 1e-5f) << "no roll";
    object->transform()->LookAt({1, -3, 0});
    expectNear(object->transform()->forward(), {0, -1, 0});
    const auto before = object->transform()->rotation();
    object->transform()->LookAt({1, 0, 0});
    EXPECT_EQ(object->transform()->rotation(), before) << "a target at the object changes nothing";
}

TEST_F(TransformTest, ChildrenByIndexAndByPathLocallyAndGlobally) {
    auto* top = engine::GameObject::Create("top");
    auto* mid = engine::GameObject::Create("mid");
    auto* leaf = engine::GameObject::Create("leaf");
    mid->transform()->SetParent(top->transform());
    leaf->transform()->SetParent(mid->transform());
    auto* stray = engine::GameObject::Create("leaf");
    EXPECT_EQ(top->transform()->GetChild(0), mid->transform());
    EXPECT_EQ(top->transform()->GetChild(1), nullptr);
    EXPECT_EQ(top->transform()->GetChild(-1), nullptr);
    EXPECT_EQ(top->transform()->Find("mid/leaf"), leaf->transform());
    EXPECT_EQ(top->transform()->Find("mid/none"), nullptr);
    EXPECT_EQ(top->transform()->Find("leaf"), nullptr) << "direct children only for a plain name";

    const struct {
        const char* path;
        engine::GameObject* found;
    } cases[] = {{"top/mid/leaf", leaf}, {"mid/leaf", leaf}, {"/top/mid/leaf", leaf},    {"/mid/leaf", nullptr},
                 {"top/leaf", nullptr},  {"leaf", leaf},     {"top/mid/leaf/x", nullptr}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::GameObject::Find(c.path), c.found) << c.path;
    }
    mid->SetActive(false);
    EXPECT_EQ(engine::GameObject::Find("top/mid/leaf"), nullptr) << "only active objects";
    EXPECT_EQ(engine::GameObject::Find("leaf"), stray);
    EXPECT_EQ(top->transform()->Find("mid/leaf"), leaf->transform()) << "inactive ones by the local find";
}

} // namespace
