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

} // namespace
