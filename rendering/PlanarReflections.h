#pragma once
// Planar reflections for a reflecting plane (water): before its scene camera renders, the scene is
// rendered once more through a hidden mirror camera, reflected about the plane and clipped by an
// oblique near plane, into a texture published as the global "_WaterReflectionTex". Scene-view
// cameras always get a reflection; a game camera only when it is sceneBaseCamera, refCamera is set
// and rendererIndex is 0 or more. The texture is made once, at the first Game camera's size, and
// dropped when a value is edited or the component is disabled; without it the mirror does not
// render. Fog, inverted culling and both LOD settings are restored on every path. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsFormat.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScriptableRenderContext.h"

#include <memory>

namespace nolt {

class PlanarReflections final : public engine::Behaviour {
public:
    enum class ResolutionMulltiplier { Full = 0, Half = 1, Third = 2, Quarter = 3 };

    engine::Color SkyColor{1, 1, 1, 1};
    int rendererIndex = -1;
    engine::Handle<engine::Camera> sceneBaseCamera;
    engine::Handle<engine::Camera> refCamera;
    bool UseHDR = false;
    ResolutionMulltiplier m_ResolutionMultiplier = ResolutionMulltiplier::Half;
    float m_ClipPlaneOffset = 0.07f;
    int m_ReflectLayers = -1;
    float m_planeOffset = 0;
    engine::Handle<engine::Camera> reflectionCamera;
    std::shared_ptr<engine::RenderTexture> reflectionTexture;
    int planarReflectionTextureID;

    PlanarReflections();

    void ExecutePlanarReflections(engine::ScriptableRenderContext& context, engine::Camera* camera);
    void Cleanup();
    // A value of the component was edited: the texture is rebuilt at the next render.
    void OnValidate();

    // Reflection about the plane (x, y, z, w) with a unit normal.
    [[nodiscard]] static engine::Matrix4x4 CalculateReflectionMatrix(const engine::Vector4& plane);
    [[nodiscard]] static float ScaleOf(ResolutionMulltiplier multiplier);
    [[nodiscard]] static engine::GraphicsFormat GetHDRFormat(bool isHdr, bool needsAlpha);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateReflectionCamera(engine::Camera& realCamera);
    void CreateMirrorObjects(engine::Camera& currentCamera);
    [[nodiscard]] engine::Vector4 CameraSpacePlane(const engine::Camera& camera, const engine::Vector3& position,
                                                   const engine::Vector3& normal, float sideSign) const;
    void createTexture(const engine::Camera& camera);
    void destroyTexture();
};

} // namespace nolt
