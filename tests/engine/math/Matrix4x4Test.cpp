#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

namespace {

using engine::Matrix4x4;
using engine::Vector3;

constexpr float kTolerance = 1e-5f;

void expectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslationAndInverts) {
    const auto m = Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::Euler(0, 90, 0), {2, 2, 2});
    expectNear(m.MultiplyPoint({1, 0, 0}), {1, 2, 1}, "x axis scaled, turned to -z, moved");
    expectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0}, "directions ignore translation");
    expectNear(m.inverse().MultiplyPoint({1, 2, 1}), {1, 0, 0}, "inverse");
    EXPECT_EQ(Matrix4x4::identity() * m, m);
}

TEST(Matrix4x4, RowsAndElementsAddressTheSameStorage) {
    Matrix4x4 m = Matrix4x4::identity();
    m.SetRow(2, {1, 2, 3, 4});
    EXPECT_EQ(m(2, 3), 4);
    EXPECT_EQ(m.GetColumn(3), (engine::Vector4{0, 0, 4, 1}));
    EXPECT_EQ(m.transpose().GetRow(3), m.GetColumn(3));
}

TEST(Plane, NormalIsUnitAndDistanceIsSigned) {
    const engine::Plane plane(Vector3{0, 2, 0}, Vector3{0, 1, 0});
    EXPECT_EQ(plane.normal, (Vector3{0, 1, 0}));
    EXPECT_EQ(plane.GetDistanceToPoint({5, 3, 5}), 2);
    EXPECT_EQ(plane.equation(), (engine::Vector4{0, 1, 0, -1}));
    EXPECT_EQ((Vector3{0, 0, 0}).normalized(), (Vector3{0, 0, 0})) << "a zero vector stays zero";
}

} // namespace
