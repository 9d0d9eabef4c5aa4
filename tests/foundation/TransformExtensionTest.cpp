/*
 * Checks shorthand functions that set, shift, scale, flip, rotate and reset a transform, in world
 * or local space. Most position and scale functions are run from tables: the node is put back to a
 * known state, one operation is applied and the whole vector is compared, which also catches a
 * change to a component that should have stayed. The fixture's parent is offset from the origin,
 * so mixing up world and local space gives wrong numbers. Rotations are compared without regard to
 * quaternion sign.
 */
#include "foundation/TransformExtension.h"

#include "engine/core/GameObject.h"
#include "tests/support/FreshWorld.h"

#include <cmath>

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using X = nolt::TransformExtension;

void expectNear(const Vector3& actual, const Vector3& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << name;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << name;
}

// The same rotation, whatever the sign of the quaternion.
void expectSameRotation(const Quaternion& a, const Quaternion& b, const char* name) {
    // q and -q describe the same rotation, so the components cannot be compared directly. For unit
    // quaternions the dot product is 1 or -1 exactly when the rotations agree.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f) << name;
}

class TransformExtensionTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        parent = engine::GameObject::Create("parent")->transform();
        node = engine::GameObject::Create("node")->transform();
        node->SetParent(parent);
        // With the parent neither rotated nor scaled, world position is the plain sum: the node
        // sits at (11, 22, 33).
        parent->localPosition = {10, 20, 30};
        node->localPosition = {1, 2, 3};
    }
    Transform* parent = nullptr;
    Transform* node = nullptr;
};

TEST_F(TransformExtensionTest, PositionOperationsChangeOnlyTheNamedComponents) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; one that
        // captured a variable would not convert.
        void (*op)(Transform&);
        // Always the world position, even for the local operations: setLocalY to 7 gives 20 + 7 =
        // 27, while setYZ to 5 and 6 gives exactly those values.
        Vector3 world;
    } cases[] = {
        {"setX", [](Transform& t) { X::setX(t, 5); }, {5, 22, 33}},
        {"setYZ", [](Transform& t) { X::setYZ(t, 5, 6); }, {11, 5, 6}},
        {"setXZ", [](Transform& t) { X::setXZ(t, 5, 6); }, {5, 22, 6}},
        {"translateY", [](Transform& t) { X::translateY(t, 1); }, {11, 23, 33}},
        {"translateXZ", [](Transform& t) { X::translateXZ(t, 1, -1); }, {12, 22, 32}},
        {"resetPosition", [](Transform& t) { X::resetPosition(t); }, {0, 0, 0}},
        {"setLocalY", [](Transform& t) { X::setLocalY(t, 7); }, {11, 27, 33}},
        {"setLocalXY", [](Transform& t) { X::setLocalXY(t, 0, 0); }, {10, 20, 33}},
        {"setLocalPosition", [](Transform& t) { X::setLocalPosition(t, 4, 5, 6); }, {14, 25, 36}},
        {"translateLocal", [](Transform& t) { X::translateLocal(t, 1, 1, 1); }, {12, 23, 34}},
        {"translateLocalYZ", [](Transform& t) { X::translateLocalYZ(t, 1, 1); }, {11, 23, 34}},
        {"resetLocalPosition", [](Transform& t) { X::resetLocalPosition(t); }, {10, 20, 30}},
    };
    for (const auto& c : cases) {
        // The operations would otherwise build on one another, and translateY would start from
        // where setXZ left the node.
        node->localPosition = {1, 2, 3};
        c.op(*node);
        expectNear(node->position(), c.world, c.name);
    }
}

TEST_F(TransformExtensionTest, ScaleOperationsSetMultiplyAndMirrorTheLocalScale) {
    struct Case {
        const char* name;
        void (*op)(Transform&);
        // Set operations replace a factor and scale operations multiply it: scaleXZ by 2 and 0.5
        // turns (2, 3, 4) into (4, 3, 2). resetFilpXYZ takes (-2, -3, 4) back to (2, 3, 4), so it
        // restores the signs and keeps the sizes, unlike resetScale.
        Vector3 scale;
    } cases[] = {
        {"setScaleX", [](Transform& t) { X::setScaleX(t, 5); }, {5, 3, 4}},
        {"setScaleXZ", [](Transform& t) { X::setScaleXZ(t, 5, 6); }, {5, 3, 6}},
        {"setScaleXYZ", [](Transform& t) { X::setScaleXYZ(t, 7, 8, 9); }, {7, 8, 9}},
        {"resetScale", [](Transform& t) { X::resetScale(t); }, {1, 1, 1}},
        {"scaleY", [](Transform& t) { X::scaleY(t, 2); }, {2, 6, 4}},
        {"scaleXZ", [](Transform& t) { X::scaleXZ(t, 2, 0.5f); }, {4, 3, 2}},
        {"scaleXYZ", [](Transform& t) { X::scaleXYZ(t, 2, 2, 2); }, {4, 6, 8}},
        {"flipX", [](Transform& t) { X::flipX(t); }, {-2, 3, 4}},
        {"flipYZ", [](Transform& t) { X::flipYZ(t); }, {2, -3, -4}},
        {"flipX twice", [](Transform& t) { X::flipX(t), X::flipX(t); }, {2, 3, 4}},
        {"resetFilpXYZ after flipXY", [](Transform& t) { X::flipXY(t), X::resetFilpXYZ(t); }, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        node->localScale = {2, 3, 4};
        c.op(*node);
        expectNear(node->localScale, c.scale, c.name);
    }
}

TEST_F(TransformExtensionTest, RotationsSetOneAxisOrTurnAboutTheNodesOwnAxis) {
    // A turned parent makes world and local rotation differ, so a function writing to the wrong
    // one fails its check.
    parent->localRotation = Quaternion::Euler(0, 0, 45);
    node->localRotation = Quaternion::Euler(30, 0, 0);
    // Setting one axis replaces the whole rotation: the 30 degrees about x given above are gone,
    // and the parent's 45 degrees do not show in the world result.
    X::setRotationY(*node, 90);
    expectSameRotation(node->rotation(), Quaternion::Euler(0, 90, 0), "setRotationY leaves no X rotation");
    X::setLocalRotation(*node, 10, 20, 30);
    expectSameRotation(node->localRotation, Quaternion::Euler(10, 20, 30), "setLocalRotation");
    X::setLocalRotationZ(*node, 15);
    expectSameRotation(node->localRotation, Quaternion::Euler(0, 0, 15), "setLocalRotationZ");
    X::setLocalRotationY(*node, 90);
    X::rotateX(*node, 90);
    // The new turn stands on the right of the product, which applies it about the node's already
    // turned axis. The reverse order would turn about the parent's x axis and give another
    // rotation.
    expectSameRotation(node->localRotation, Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0),
                       "rotateX turns about the node's own x axis");
}

TEST_F(TransformExtensionTest, ResetsAndTheActiveSubtree) {
    node->localRotation = Quaternion::Euler(0, 30, 0);
    node->localScale = {2, 2, 2};
    // World position zero under this parent means a local position of (-10, -20, -30). The scale
    // is checked as the local one.
    X::resetGlobal(*node);
    expectNear(node->position(), {0, 0, 0}, "resetGlobal position");
    expectSameRotation(node->rotation(), Quaternion::identity(), "resetGlobal rotation");
    expectNear(node->localScale, {1, 1, 1}, "resetGlobal scale");
    X::resetLocal(*node);
    // A local position of zero puts the node exactly on its parent, which is still at (10, 20,
    // 30).
    expectNear(node->position(), {10, 20, 30}, "resetLocal");

    auto* shown = engine::GameObject::Create("shown")->transform();
    auto* hidden = engine::GameObject::Create("hidden")->transform();
    auto* underHidden = engine::GameObject::Create("underHidden")->transform();
    shown->SetParent(node);
    hidden->SetParent(parent);
    underHidden->SetParent(hidden);
    // underHidden is not switched off itself, so its absence below shows that an inactive object
    // cuts off its whole branch.
    hidden->gameObject()->SetActive(false);
    // The list starts with the given transform itself, and goes deeper than direct children: shown
    // is a child of node.
    EXPECT_EQ(X::getChilds(*parent), (std::vector<Transform*>{parent, node, shown}));
}

} // namespace
