#pragma once
// A camera: what it sees (projection, clip planes, viewport, culling mask), where it draws (the
// screen or a target texture), its type and its depth in the frame's camera order. Matrices follow
// the transform unless set explicitly; camera space looks down -z. Enabled cameras register
// themselves; the frame loop renders them by depth (stable for equal depths). Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/CameraType.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Camera final : public Behaviour {
public:
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Normalised viewport: 0..1 of the target's width and height.
    Rect rect{0, 0, 1, 1};
    float depth = 0;
    int cullingMask = -1;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0};
    CameraType cameraType = CameraType::Game;
    bool allowHDR = true;
    bool allowMSAA = true;
    bool allowDynamicResolution = false;
    bool useOcclusionCulling = true;
    // Null, or a destroyed texture, draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // The target texture unless it is none or destroyed.
    [[nodiscard]] std::shared_ptr<RenderTexture> activeTargetTexture() const;
    // Width over height of the pixel rectangle unless set.
    [[nodiscard]] float aspect() const;
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride.reset(); }
    // The viewport in pixels of the target texture, or of the screen.
    [[nodiscard]] Rect pixelRect() const;
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;

    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& value) { viewOverride = value; }
    void ResetWorldToCameraMatrix() { viewOverride.reset(); }
    [[nodiscard]] Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& value) { projectionOverride = value; }
    void ResetProjectionMatrix() { projectionOverride.reset(); }
    // This camera's projection with its near plane replaced by clipPlane (camera space).
    [[nodiscard]] Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    // Copies every camera setting and the placement of other's transform; explicit matrices are
    // dropped.
    void CopyFrom(const Camera& other);
    // Renders this camera now in a context of its own, enabled or not.
    void Render();

    // The first enabled camera tagged "MainCamera", or null.
    [[nodiscard]] static Camera* main();
    // The camera being rendered, or null outside rendering.
    [[nodiscard]] static Camera* current();
    // Enabled cameras in the order they were enabled.
    [[nodiscard]] static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderPipelineManager;
    static void SetCurrent(Camera* camera);

    std::optional<float> aspectOverride;
    std::optional<Matrix4x4> viewOverride;
    std::optional<Matrix4x4> projectionOverride;
};

} // namespace engine
