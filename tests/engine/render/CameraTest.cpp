#include "engine/render/Camera.h"
#include "engine/app/Screen.h"
#include "engine/core/Transform.h"
#include "tests/engine/render/RenderTestScene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using engine::Vector4;

class CameraTest : public nolt::test::EngineRenderTest {};

constexpr float kTolerance = 1e-4f;

TEST_F(CameraTest, ViewLooksDownMinusZAndProjectionMapsTheClipPlanesToMinusOneAndOne) {
    auto* camera = AddCamera("Main");
    camera->transform()->SetPosition({0, 0, -10});
    camera->nearClipPlane = 1;
    camera->farClipPlane = 100;

    const Vector3 origin = camera->worldToCameraMatrix().MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(origin.z, -10, kTolerance) << "a point ahead of the camera is at negative z";
    const auto projection = camera->projectionMatrix();
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, -1}).z, -1, kTolerance);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, -100}).z, 1, kTolerance);
}

TEST_F(CameraTest, ObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
    auto* camera = AddCamera("Main");
    // The plane z = -5 in camera space, facing away from the camera.
    const Vector4 plane{0, 0, -1, -5};
    const auto oblique = camera->CalculateObliqueMatrix(plane);
    for (const Vector3 point : {Vector3{0, 0, -5}, Vector3{1, 2, -5}}) {
        EXPECT_NEAR(oblique.MultiplyPoint(point).z, -1, kTolerance) << point.x << "," << point.y;
    }
    EXPECT_EQ(oblique.GetRow(3), camera->projectionMatrix().GetRow(3)) << "only the depth row changes";
}

TEST_F(CameraTest, PixelRectAndAspectFollowTheTargetTextureElseTheScreen) {
    engine::Screen::SetResolution(1920, 1080);
    auto* camera = AddCamera("Main");
    camera->rect = {0, 0, 0.5f, 1};
    EXPECT_EQ(camera->pixelWidth(), 960);
    EXPECT_NEAR(camera->aspect(), 960.0f / 1080.0f, kTolerance);
    camera->targetTexture = std::make_shared<engine::RenderTexture>(engine::RenderTextureDescriptor(200, 100), "rt");
    EXPECT_EQ(camera->pixelRect(), (engine::Rect{0, 0, 100, 100}));
    camera->SetAspect(2);
    EXPECT_EQ(camera->aspect(), 2);
}

TEST_F(CameraTest, CopyFromTakesSettingsAndPlacementAndDropsExplicitMatrices) {
    auto* real = AddCamera("Real", 3);
    real->fieldOfView = 40;
    real->cullingMask = 5;
    real->transform()->SetPosition({1, 2, 3});
    auto* mirror = AddCamera("Mirror", -100, engine::CameraType::Reflection);
    mirror->SetWorldToCameraMatrix(engine::Matrix4x4::identity());

    mirror->CopyFrom(*real);
    EXPECT_EQ(mirror->fieldOfView, 40);
    EXPECT_EQ(mirror->cullingMask, 5);
    EXPECT_EQ(mirror->depth, 3);
    EXPECT_EQ(mirror->cameraType, engine::CameraType::Game);
    EXPECT_EQ(mirror->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(mirror->worldToCameraMatrix(), real->worldToCameraMatrix());
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    auto* ui = AddCamera("UI");
    EXPECT_EQ(engine::Camera::main(), nullptr);
    auto* first = AddCamera("First");
    first->gameObject()->tag = "MainCamera";
    auto* second = AddCamera("Second");
    second->gameObject()->tag = "MainCamera";
    EXPECT_EQ(engine::Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), second);
    EXPECT_EQ(engine::Camera::allCameras(), (std::vector<engine::Camera*>{ui, second}));
}

} // namespace
