/*
 * Checks a water component that draws the scene once more through a mirrored camera, into a
 * texture that shaders read by a global name. A test builds one camera above one water object,
 * steps a frame and looks at the mirror camera, the texture and the BeginCamera entries of the
 * log. Camera and texture appear during a frame and go away on disabling, so a test has to step
 * before it touches them. The mirror's render changes global settings, which must be back
 * afterwards even if it throws.
 */
#include "rendering/PlanarReflections.h"
#include "engine/app/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsCaps.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "tests/rendering/EffectTestScene.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using engine::RenderCommandType;
using nolt::PlanarReflections;
using Multiplier = PlanarReflections::ResolutionMulltiplier;

class PlanarReflectionsTest : public nolt::test::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        BuildScene();
    }

    // Water at the origin, reflecting for the game camera "Main" at (0, 5, -10).
    void BuildScene() {
        // Has to run again after each FreshScene(), which leaves `main` and `water` pointing at
        // objects of the world that was reset.
        engine::Screen::SetResolution(1920, 1080);
        main = AddCamera("Main");
        main->transform()->SetPosition({0, 5, -10});
        water = engine::GameObject::Create("Water")->AddComponent<PlanarReflections>();
        water->rendererIndex = 0;
        // One camera plays both roles here: the camera that gets the reflection and the camera
        // that is mirrored. The table of cameras further down takes them away one at a time.
        water->sceneBaseCamera = main;
        water->refCamera = main;
    }

    // Counts by the start of the name, because the rest holds instance ids that change from scene
    // to scene.
    [[nodiscard]] int MirrorRenders() const {
        int count = 0;
        for (const auto& name : CamerasBegun()) {
            count += name.starts_with("Planar Refl Camera id") ? 1 : 0;
        }
        return count;
    }

    // Gives the first entry of the mirror, or null if it did not render. The pointer leads into
    // the log, so read it before the next frame.
    [[nodiscard]] static const engine::RenderCommand* MirrorBegin() {
        for (const auto* begin : engine::RenderCommandLog::OfType(RenderCommandType::BeginCamera)) {
            if (begin->camera.starts_with("Planar Refl Camera id")) {
                return begin;
            }
        }
        return nullptr;
    }

    // The matrices are products of floats, so they are compared element by element with a
    // tolerance.
    static void ExpectNear(const engine::Matrix4x4& actual, const engine::Matrix4x4& expected, const char* what) {
        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4f) << what << " element " << i;
        }
    }

    engine::Camera* main = nullptr;
    PlanarReflections* water = nullptr;
};

TEST_F(PlanarReflectionsTest, TheMirrorReflectsAboutThePlaneWithAnObliqueNearPlane) {
    Step();
    ASSERT_EQ(MirrorRenders(), 1);
    auto* mirror = water->reflectionCamera.get();
    ASSERT_TRUE(mirror);

    // Plane y = 0 moved by the clip offset: (0, 1, 0, -0.07).
    engine::Matrix4x4 reflection = engine::Matrix4x4::identity();
    // Reflecting about the plane (0, 1, 0, d) turns y into -y - 2d. With d = -0.07 that makes the
    // second row (0, -1, 0, 0.14).
    reflection.SetRow(1, {0, -1, 0, 0.14f});
    ExpectNear(PlanarReflections::CalculateReflectionMatrix({0, 1, 0, -0.07f}), reflection, "reflection");
    // The reflection is the right-hand factor, so a world point is mirrored first and then seen by
    // the main camera.
    ExpectNear(mirror->worldToCameraMatrix(), main->worldToCameraMatrix() * reflection, "view");
    // The height 2 becomes -2 + 0.14 = -1.86, so the mirror must see this point where the main
    // camera sees the point at -1.86.
    const auto seen = mirror->worldToCameraMatrix().MultiplyPoint({1, 2, 3});
    const auto expected = main->worldToCameraMatrix().MultiplyPoint({1, -1.86f, 3});
    EXPECT_NEAR(seen.y, expected.y, 1e-4f);

    // The clip point (0, -0.03, 0) is (0, -4.83, -10) in mirror space, facing (0, -1, 0).
    ExpectNear(mirror->projectionMatrix(), main->CalculateObliqueMatrix({0, -1, 0, -4.83f}), "projection");
    // The object's position is mirrored about y = 0 without the clip offset: 5 becomes -5. With
    // the offset it would be -4.86, far outside the tolerance.
    const auto position = mirror->transform()->position();
    EXPECT_NEAR(position.y, -5, 1e-5f);
    EXPECT_NEAR(position.z, -10, 1e-5f);
    EXPECT_EQ(mirror->backgroundColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(mirror->allowMSAA);
    EXPECT_FALSE(mirror->useOcclusionCulling);
    EXPECT_EQ(mirror->cameraType, engine::CameraType::Game);
    EXPECT_EQ(mirror->cullingMask, -1);

    const auto* begin = MirrorBegin();
    ASSERT_TRUE(begin);
    EXPECT_EQ(begin->targetName, "reflectTex");
    // The logged view is the one in use when the render began, so the matrix must have been set
    // before rendering and not after.
    ExpectNear(begin->view, mirror->worldToCameraMatrix(), "rendered view");
    EXPECT_EQ(mirror->targetTexture, nullptr) << "the target is cleared after the render";
}

TEST_F(PlanarReflectionsTest, TheMirrorCameraIsAHiddenDisabledChildOfTheCamera) {
    // Differs from the 0 that BuildScene sets, so the check on the mirror's settings can't pass
    // with the usual value.
    water->rendererIndex = 2;
    Step();
    auto* mirror = water->reflectionCamera.get();
    ASSERT_TRUE(mirror);
    auto* object = mirror->gameObject();
    EXPECT_EQ(object->name(), "Planar Refl Camera id" + std::to_string(water->GetInstanceID()) + " for " +
                                  std::to_string(main->GetInstanceID()));
    EXPECT_EQ(object->hideFlags, engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(object->transform()->parent(), main->transform());
    EXPECT_FALSE(mirror->enabled());
    EXPECT_EQ(mirror->depth, 0) << "the real camera's settings are copied over the creation's";
    const auto* data = object->GetComponent<engine::AdditionalCameraData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->rendererIndex(), 2);
    EXPECT_FALSE(data->renderShadows);
    EXPECT_FALSE(data->renderPostProcessing);
    EXPECT_FALSE(data->requiresDepthTexture);
    EXPECT_FALSE(data->requiresColorTexture);
    // Being disabled keeps the mirror out of the list of active cameras, so the pipeline doesn't
    // draw it a second time by itself.
    EXPECT_EQ(std::count(engine::Camera::allCameras().begin(), engine::Camera::allCameras().end(), mirror), 0);
}

TEST_F(PlanarReflectionsTest, GlobalStateIsChangedForTheMirrorAndRestoredOnEveryPath) {
    // The order is fog, inverted culling, maximum LOD level and LOD bias, as in `current` below.
    const engine::RenderState before{true, false, 2, 1.5f};
    engine::RenderSettings::SetFog(before.fog);
    engine::QualitySettings::SetMaximumLODLevel(before.maximumLODLevel);
    engine::QualitySettings::SetLodBias(before.lodBias);
    const auto current = [] {
        return engine::RenderState{engine::RenderSettings::fog(), engine::RenderSettings::invertCulling(),
                                   engine::QualitySettings::maximumLODLevel(), engine::QualitySettings::lodBias()};
    };

    Step();
    const auto* begin = MirrorBegin();
    ASSERT_TRUE(begin);
    // For the mirror fog is off, the LOD level is 1 and the LOD bias is halved from 1.5 to 0.75.
    // Culling is inverted because a reflection flips the winding of triangles, and front faces
    // would otherwise be dropped.
    EXPECT_EQ(begin->state, (engine::RenderState{false, true, 1, 0.75f}));
    EXPECT_EQ(current(), before);

    // A render that fails inside the mirror leaves the settings as they were.
    engine::RenderPipelineManager::beginCameraRendering().Add(
        [this](engine::ScriptableRenderContext&, engine::Camera* camera) {
            // Throws for the mirror alone, at a point where the global settings have already been
            // changed for it.
            if (camera == water->reflectionCamera.get()) {
                throw std::runtime_error("mirror failed");
            }
        });
    engine::ScriptableRenderContext context;
    // Called directly so that the exception arrives here. The comparison after it shows that the
    // settings are restored while it passes through.
    EXPECT_THROW(water->ExecutePlanarReflections(context, main), std::runtime_error);
    EXPECT_EQ(current(), before);
}

TEST_F(PlanarReflectionsTest, WhichCamerasGetAReflection) {
    struct Case {
        const char* name;
        int rendererIndex;
        bool base;
        bool ref;
        bool textureFirst;
        engine::CameraType type;
        int renders;
    };
    // For a scene view neither rendererIndex nor the two cameras matter, but the texture must
    // already exist, because a scene view doesn't make one.
    const Case cases[] = {
        {"the base game camera", 0, true, true, false, engine::CameraType::Game, 1},
        {"rendererIndex -1 turns game reflections off", -1, true, true, false, engine::CameraType::Game, 0},
        {"no base camera", 0, false, true, false, engine::CameraType::Game, 0},
        {"no camera to mirror", 0, true, false, false, engine::CameraType::Game, 0},
        {"scene view with rendererIndex -1", -1, false, false, true, engine::CameraType::SceneView, 1},
        {"scene view without a texture: no render", -1, false, false, false, engine::CameraType::SceneView, 0},
    };
    for (const auto& c : cases) {
        FreshScene();
        BuildScene();
        // This first frame runs with the game camera and the settings of BuildScene, to leave a
        // texture behind. The values of the case are set after it.
        if (c.textureFirst) {
            Step();
            ASSERT_TRUE(water->reflectionTexture) << c.name;
        }
        water->rendererIndex = c.rendererIndex;
        water->sceneBaseCamera = c.base ? main : nullptr;
        water->refCamera = c.ref ? main : nullptr;
        main->cameraType = c.type;
        Step();
        EXPECT_EQ(MirrorRenders(), c.renders) << c.name;
        if (c.type == engine::CameraType::SceneView && !c.textureFirst) {
            EXPECT_FALSE(water->reflectionTexture) << c.name << ": only Game cameras make the texture";
        }
    }
}

TEST_F(PlanarReflectionsTest, TheTextureIsMadeOnceAtTheMultipliersSize) {
    struct Case {
        const char* name;
        Multiplier multiplier;
        int width, height;
    };
    // The sizes for Third match a factor of 0.33 with the fraction cut off: 633.6 and 356.4 become
    // 633 and 356, where an exact third would give 640 x 360. A value outside the enum is treated
    // like Half.
    const Case cases[] = {
        {"Full", Multiplier::Full, 1920, 1080},
        {"Half", Multiplier::Half, 960, 540},
        {"Third", Multiplier::Third, 633, 356},
        {"Quarter", Multiplier::Quarter, 480, 270},
        {"any other value", static_cast<Multiplier>(7), 960, 540},
    };
    for (const auto& c : cases) {
        FreshScene();
        BuildScene();
        water->m_ResolutionMultiplier = c.multiplier;
        Step();
        const auto& texture = water->reflectionTexture;
        ASSERT_TRUE(texture) << c.name;
        EXPECT_EQ(texture->width(), c.width) << c.name;
        EXPECT_EQ(texture->height(), c.height) << c.name;
        EXPECT_EQ(texture->name(), "reflectTex");
        EXPECT_EQ(texture->descriptor().depthBufferBits, 24);
        EXPECT_EQ(texture->descriptor().msaaSamples, 1);
        EXPECT_FALSE(texture->descriptor().useMipMap);
        EXPECT_FALSE(texture->descriptor().autoGenerateMips);
        EXPECT_EQ(engine::Shader::GetGlobalTextureName("_WaterReflectionTex"), "reflectTex") << c.name;
    }

    FreshScene();
    BuildScene();
    Step();
    // A reference of the test's own, so the old texture can still be asked whether it was
    // destroyed after the component has let go of it.
    const auto first = water->reflectionTexture;
    engine::Screen::SetResolution(1280, 720);
    Step();
    EXPECT_EQ(water->reflectionTexture, first) << "a resolution change keeps the texture";
    // Destroys the texture at once, but the new one comes only with the next frame. Its width is
    // 1280 / 2 = 640 at the default multiplier.
    water->OnValidate();
    EXPECT_TRUE(first->IsDestroyed());
    Step();
    EXPECT_EQ(water->reflectionTexture->width(), 640) << "an edit rebuilds it at the new size";
}

TEST_F(PlanarReflectionsTest, TheFormatFollowsHdrAndTheDevice) {
    using engine::GraphicsFormat;
    EXPECT_EQ(PlanarReflections::GetHDRFormat(false, true),
              engine::GraphicsCaps::GetGraphicsFormat(engine::DefaultFormat::LDR));
    // Both formats are marked as blendable, so the request for alpha is all that decides between
    // the next two results.
    engine::GraphicsCaps::SetBlendSupport(GraphicsFormat::B10G11R11_UFloatPack32, true);
    engine::GraphicsCaps::SetBlendSupport(GraphicsFormat::R16G16B16A16_SFloat, true);
    EXPECT_EQ(PlanarReflections::GetHDRFormat(true, false), GraphicsFormat::B10G11R11_UFloatPack32);
    EXPECT_EQ(PlanarReflections::GetHDRFormat(true, true), GraphicsFormat::R16G16B16A16_SFloat);
    // Without support for the format with alpha, the answer is the device's HDR default. B10G11R11
    // is still blendable but has no alpha channel, so it is no substitute.
    engine::GraphicsCaps::SetBlendSupport(GraphicsFormat::R16G16B16A16_SFloat, false);
    EXPECT_EQ(PlanarReflections::GetHDRFormat(true, true),
              engine::GraphicsCaps::GetGraphicsFormat(engine::DefaultFormat::HDR));

    // Set before the first frame, since the texture is made once and would keep the format it was
    // made with.
    water->UseHDR = true;
    engine::GraphicsCaps::SetBlendSupport(GraphicsFormat::R16G16B16A16_SFloat, true);
    Step();
    EXPECT_EQ(water->reflectionTexture->descriptor().graphicsFormat, GraphicsFormat::R16G16B16A16_SFloat)
        << "reflections ask for alpha";
}

TEST_F(PlanarReflectionsTest, DisablingCleansUpAndEnablingBuildsAgain) {
    Step();
    // The handle doesn't keep the object alive, so it can tell after the disabling whether the
    // mirror is gone. The name is copied because it is needed once the object no longer exists.
    const engine::Handle<engine::GameObject> mirrorObject = water->reflectionCamera->gameObject();
    const std::string mirrorName = mirrorObject->name();
    const auto texture = water->reflectionTexture;
    water->SetEnabled(false);
    Step();
    EXPECT_FALSE(mirrorObject);
    EXPECT_FALSE(water->reflectionCamera);
    EXPECT_FALSE(water->reflectionTexture);
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_EQ(MirrorRenders(), 0) << "unsubscribed";

    water->SetEnabled(true);
    // If disabling left the subscription in place, this extra cycle would add another one and the
    // mirror would render twice in the frame.
    water->SetEnabled(false);
    water->SetEnabled(true);
    Step();
    EXPECT_EQ(MirrorRenders(), 1) << "subscribed once";
    EXPECT_TRUE(water->reflectionCamera);
    EXPECT_TRUE(water->reflectionTexture);

    engine::Object::Destroy(water->gameObject());
    Step();
    EXPECT_EQ(MirrorRenders(), 0);
    // The mirror is a child of the camera and not of the water, so destroying the water's object
    // doesn't take it along and the component has to remove it. The rebuilt mirror has the old
    // name again, as it is made from the ids of the same two objects.
    EXPECT_FALSE(engine::GameObject::Find(mirrorName));
}

} // namespace
