/*
 * Renders a mirrored view of the scene from inside the pipeline's begin-camera event. Enabling the
 * component subscribes ExecutePlanarReflections, which picks the viewpoint, changes the global
 * render settings for its own duration, updates the mirror camera and renders it into the
 * reflection texture. The mirror camera and the texture are both made on first need and kept
 * between frames, and an empty handle or pointer is the signal to make them again. Cleanup
 * unsubscribes first and then removes both.
 */
#include "rendering/PlanarReflections.h"

#include "engine/core/Transform.h"
#include "engine/render/AdditionalCameraData.h"
#include "engine/render/GraphicsCaps.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "rendering/ShaderList.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include <algorithm>
#include <string>

namespace nolt {

namespace {
// Cameras are scene references, which the game assigns.
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* water = object.AddComponent<PlanarReflections>();
    const engine::ComponentFields read("PlanarReflections", fields);
    read.Read("SkyColor", water->SkyColor);
    read.Read("rendererIndex", water->rendererIndex);
    read.Read("UseHDR", water->UseHDR);
    read.ReadEnum("m_ResolutionMultiplier", water->m_ResolutionMultiplier);
    read.Read("m_ClipPlaneOffset", water->m_ClipPlaneOffset);
    read.Read("m_ReflectLayers", water->m_ReflectLayers);
    read.Read("m_planeOffset", water->m_planeOffset);
}

// Registers the builder during static initialisation, so that component data named
// "PlanarReflections" can be turned into a component; the constant itself carries no information.
const bool registered = (engine::ComponentRegistry::RegisterBuiltin("PlanarReflections", build), true);

// Add and Remove both take their handler from here, since removal relies on naming the same object
// and method that were added.
engine::RenderPipelineManager::CameraEvent::Handler handlerOf(PlanarReflections* self) {
    return engine::RenderPipelineManager::CameraEvent::Handler::Bind(self,
                                                                     &PlanarReflections::ExecutePlanarReflections);
}

// The global render settings a reflection changes, put back when it goes, however it ends.
class ReflectionRenderState {
public:
    // The initialiser list reads the old values before the body overwrites them. Culling is
    // inverted because a reflection flips triangle winding, and front faces would otherwise be
    // culled. The LOD bias is halved, so 2 becomes 1 while the mirror renders.
    ReflectionRenderState()
        : fog(engine::RenderSettings::fog()), maxLod(engine::QualitySettings::maximumLODLevel()),
          lodBias(engine::QualitySettings::lodBias()) {
        engine::RenderSettings::SetInvertCulling(true);
        engine::RenderSettings::SetFog(false);
        engine::QualitySettings::SetMaximumLODLevel(1);
        engine::QualitySettings::SetLodBias(lodBias * 0.5f);
    }
    ~ReflectionRenderState() {
        engine::RenderSettings::SetInvertCulling(false);
        engine::RenderSettings::SetFog(fog);
        engine::QualitySettings::SetMaximumLODLevel(maxLod);
        engine::QualitySettings::SetLodBias(lodBias);
    }
    // A copy would run the destructor a second time and restore the settings at the wrong moment.
    ReflectionRenderState(const ReflectionRenderState&) = delete;
    ReflectionRenderState& operator=(const ReflectionRenderState&) = delete;

private:
    bool fog;
    int maxLod;
    float lodBias;
};

// The rotation mirrored in the horizontal plane: its forward (fx, fy, fz) becomes (fx, -fy, fz).
engine::Quaternion mirroredRotation(const engine::Quaternion& q) {
    // A pure yaw has only y and w and stays as it is, while a pitch changes sign: x = 0.259 (30
    // degrees) becomes -0.259, so a camera looking down gives a mirror looking up.
    return {-q.x, q.y, -q.z, q.w};
}
} // namespace

PlanarReflections::PlanarReflections()
    : planarReflectionTextureID(engine::Shader::PropertyToID("_WaterReflectionTex")) {}

void PlanarReflections::OnEnable() {
    auto& event = engine::RenderPipelineManager::beginCameraRendering();
    // Removing first keeps a repeated enable from subscribing twice, which would render the
    // reflection twice per camera.
    event.Remove(handlerOf(this));
    event.Add(handlerOf(this));
}

void PlanarReflections::OnDisable() {
    Cleanup();
}

void PlanarReflections::OnDestroy() {
    Cleanup();
}

// Runs on disable and again on destroy; the second run finds no mirror and no texture, and just
// repeats the removal of the handler.
void PlanarReflections::Cleanup() {
    engine::RenderPipelineManager::beginCameraRendering().Remove(handlerOf(this));
    if (auto* mirror = reflectionCamera.get()) {
        mirror->targetTexture = nullptr;
        engine::Object::Destroy(mirror->gameObject());
    }
    reflectionCamera = nullptr;
    destroyTexture();
}

void PlanarReflections::OnValidate() {
    destroyTexture();
}

// Emptying the pointer matters as much as destroying the texture: ExecutePlanarReflections creates
// a new one only while it is null.
void PlanarReflections::destroyTexture() {
    if (reflectionTexture) {
        reflectionTexture->Destroy();
        reflectionTexture.reset();
    }
}

void PlanarReflections::ExecutePlanarReflections(engine::ScriptableRenderContext& context, engine::Camera* camera) {
    if (!camera) {
        return;
    }
    // A scene-view camera is its own viewpoint. Otherwise sceneBaseCamera only triggers the
    // reflection, and refCamera supplies the view that is mirrored. The mirror camera is turned
    // away, so that an event for it cannot start a reflection inside a reflection.
    if (camera->cameraType != engine::CameraType::SceneView) {
        if (camera == reflectionCamera.get() || !refCamera || rendererIndex < 0 || !sceneBaseCamera ||
            camera != sceneBaseCamera.get()) {
            return;
        }
        camera = refCamera.get();
    }
    if (!isActiveAndEnabled()) {
        return;
    }
    // Created after the early returns, so rejected cameras leave the global settings untouched; it
    // must live until the mirror has rendered, and its destructor also covers the return below.
    const ReflectionRenderState state;
    UpdateReflectionCamera(*camera);
    // The test looks at the chosen viewpoint, so the size comes from refCamera, not from
    // sceneBaseCamera. A scene-view camera does not create the texture and can only use an
    // existing one.
    if (!reflectionTexture && camera->cameraType == engine::CameraType::Game) {
        createTexture(*camera);
    }
    auto* mirror = reflectionCamera.get();
    // Without a texture the mirror would draw into the screen.
    if (!reflectionTexture || !mirror) {
        return;
    }
    mirror->targetTexture = reflectionTexture;
    engine::RenderPipelineManager::RenderSingleCamera(context, mirror);
    mirror->targetTexture = nullptr;
}

// Third is 0.33 rather than an exact third, so a width of 1920 gives 633 after truncation. A value
// outside the enumeration falls through to one half.
float PlanarReflections::ScaleOf(ResolutionMulltiplier multiplier) {
    switch (multiplier) {
    case ResolutionMulltiplier::Full:
        return 1.0f;
    case ResolutionMulltiplier::Half:
        return 0.5f;
    case ResolutionMulltiplier::Third:
        return 0.33f;
    case ResolutionMulltiplier::Quarter:
        return 0.25f;
    }
    return 0.5f;
}

engine::GraphicsFormat PlanarReflections::GetHDRFormat(bool isHdr, bool needsAlpha) {
    // The reflection texture takes the same format choice as the pipeline's own targets.
    return ShaderList::MakeRenderTextureGraphicsFormat(isHdr, needsAlpha);
}

void PlanarReflections::createTexture(const engine::Camera& camera) {
    const float scale = ScaleOf(m_ResolutionMultiplier);
    // A camera a few pixels wide still gets a texture of at least one pixel.
    const int width = std::max(1, static_cast<int>(scale * static_cast<float>(camera.pixelWidth())));
    const int height = std::max(1, static_cast<int>(scale * static_cast<float>(camera.pixelHeight())));
    engine::RenderTextureDescriptor desc(width, height, GetHDRFormat(UseHDR, true), 24);
    desc.useMipMap = false;
    desc.autoGenerateMips = false;
    desc.msaaSamples = 1;
    reflectionTexture = std::make_shared<engine::RenderTexture>(desc, "reflectTex");
    // Published once per texture, so each rebuilt texture must pass through here for shaders to
    // see it.
    engine::Shader::SetGlobalTexture(planarReflectionTextureID, reflectionTexture);
}

// Each point moves by twice its signed distance to the plane, against the normal. For the plane y
// = 2, given as (0, 1, 0, -2), row 1 is (0, -1, 0, 4), so a point at y = 5 lands at -1. A normal
// that is not of unit length would scale the result wrongly.
engine::Matrix4x4 PlanarReflections::CalculateReflectionMatrix(const engine::Vector4& plane) {
    const float x = plane.x;
    const float y = plane.y;
    const float z = plane.z;
    const float w = plane.w;
    auto m = engine::Matrix4x4::identity();
    m.SetRow(0, {1 - 2 * x * x, -2 * x * y, -2 * x * z, -2 * x * w});
    m.SetRow(1, {-2 * x * y, 1 - 2 * y * y, -2 * y * z, -2 * y * w});
    m.SetRow(2, {-2 * x * z, -2 * y * z, 1 - 2 * z * z, -2 * z * w});
    m.SetRow(3, {0, 0, 0, 1});
    return m;
}

// Gives the plane in the camera's view space. The point is first moved along the normal by
// m_ClipPlaneOffset; the normal is transformed as a direction, without translation. The last
// component is chosen so that points on the plane evaluate to zero, and a sideSign of -1 would
// flip which side counts as positive.
engine::Vector4 PlanarReflections::CameraSpacePlane(const engine::Camera& camera, const engine::Vector3& position,
                                                    const engine::Vector3& normal, float sideSign) const {
    const auto view = camera.worldToCameraMatrix();
    const auto q = view.MultiplyPoint(position + normal * m_ClipPlaneOffset);
    const auto n = view.MultiplyVector(normal).normalized() * sideSign;
    return {n.x, n.y, n.z, -engine::Vector3::Dot(q, n)};
}

// The order matters: CopyFrom comes first because it would overwrite the settings made below it,
// and the view matrix is set before the projection because CameraSpacePlane reads it from the
// mirror.
void PlanarReflections::UpdateReflectionCamera(engine::Camera& realCamera) {
    if (!reflectionCamera) {
        CreateMirrorObjects(realCamera);
    }
    auto& mirror = *reflectionCamera.get();
    const auto up = engine::Vector3::up();
    const auto p = transform()->position() + up * m_planeOffset;
    const auto n = transform()->up();

    mirror.CopyFrom(realCamera);
    mirror.backgroundColor = SkyColor;
    mirror.useOcclusionCulling = false;
    mirror.allowMSAA = false;
    mirror.allowDynamicResolution = false;

    // The offset moves the mirroring plane along its normal: with an upward normal, a height of 3
    // and an offset of 0.07, w is -3.07, so the scene is reflected about y = 3.07.
    const engine::Vector4 plane{n.x, n.y, n.z, -engine::Vector3::Dot(n, p) - m_ClipPlaneOffset};
    const auto reflection = CalculateReflectionMatrix(plane);
    mirror.transform()->SetRotation(mirroredRotation(realCamera.transform()->rotation()));
    // Read right to left: a world point is first reflected and then seen through the real camera's
    // view.
    mirror.SetWorldToCameraMatrix(realCamera.worldToCameraMatrix() * reflection);
    // The clip plane starts 0.1 below the surface and CameraSpacePlane raises it by
    // m_ClipPlaneOffset. With an upward normal and the default 0.07 it ends 0.03 below the
    // surface, so a thin strip under the waterline is still drawn.
    mirror.SetProjectionMatrix(realCamera.CalculateObliqueMatrix(CameraSpacePlane(mirror, p - up * 0.1f, n, 1)));

    mirror.cullingMask = m_ReflectLayers;
    const auto eye = realCamera.transform()->position();
    // Only the height is mirrored: an eye at y = 10 over a plane at 3 goes to -4. This, like
    // mirroredRotation, assumes a horizontal plane, while the view matrix above follows the real
    // normal.
    mirror.transform()->SetPosition({eye.x, 2 * p.y - eye.y, eye.z});
    // A SceneView type taken over from the real camera would skip the mirror check in
    // ExecutePlanarReflections.
    mirror.cameraType = engine::CameraType::Game;
}

// Called only while there is no mirror, so rendererIndex reaches the mirror's camera data just
// once; a later change takes effect after Cleanup has removed the mirror. The position and
// rotation set here are replaced by UpdateReflectionCamera before the first render.
void PlanarReflections::CreateMirrorObjects(engine::Camera& currentCamera) {
    auto* object = engine::GameObject::Create("Planar Refl Camera id" + std::to_string(GetInstanceID()) + " for " +
                                              std::to_string(currentCamera.GetInstanceID()));
    // The object is hidden and kept out of saved scenes, which leaves Cleanup to destroy it.
    object->hideFlags = engine::HideFlags::HideAndDontSave;
    auto* mirror = object->AddComponent<engine::Camera>();
    // It renders only when called.
    mirror->SetEnabled(false);
    object->transform()->SetParent(currentCamera.transform());
    auto* data = object->AddComponent<engine::AdditionalCameraData>();
    data->renderShadows = false;
    data->renderPostProcessing = false;
    data->requiresDepthTexture = false;
    data->requiresColorTexture = false;
    data->SetRenderer(rendererIndex);
    object->transform()->SetPosition(transform()->position());
    object->transform()->SetRotation(transform()->rotation());
    mirror->allowMSAA = false;
    mirror->depth = -100;
    mirror->allowHDR = UseHDR;
    reflectionCamera = mirror;
}

} // namespace nolt
