/*
 * Works out a camera's pixel rectangle, aspect and matrices on demand, and keeps the list of
 * enabled cameras. pixelRect feeds aspect, aspect feeds projectionMatrix, and that feeds
 * CalculateObliqueMatrix, so a change of target or viewport shows in the next call. An explicitly
 * set aspect or matrix takes precedence over the derived one. OnEnable and OnDisable maintain the
 * list that main and allCameras read.
 */
#include "engine/render/Camera.h"

#include "engine/app/Screen.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderPipelineManager.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Holds plain pointers without ownership; an enabled entry stays until OnDisable removes it.
struct Registry {
    std::vector<Camera*> enabled;
    Camera* current = nullptr;
};

Registry& registry() {
    return ResetSingleton<Registry>();
}

float sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}
} // namespace

std::shared_ptr<RenderTexture> Camera::activeTargetTexture() const {
    return targetTexture && !targetTexture->IsDestroyed() ? targetTexture : nullptr;
}

float Camera::aspect() const {
    if (aspectOverride) {
        return *aspectOverride;
    }
    const Rect r = pixelRect();
    // Half the width of a 1920 by 1080 target gives 960 / 1080, about 0.89. A rectangle without
    // height gives 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Rect Camera::pixelRect() const {
    const auto target = activeTargetTexture();
    const float w = static_cast<float>(target ? target->width() : Screen::width());
    const float h = static_cast<float>(target ? target->height() : Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
    // Rounds to the nearest pixel: half of a 667 pixel target is 333.5 and gives 334.
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (viewOverride) {
        return *viewOverride;
    }
    // The inverse of a rotation and translation is the inverse rotation after the negated move.
    const auto* t = transform();
    const Quaternion inverse = Quaternion::Inverse(t->rotation());
    // With rotation R and position p, a world point x maps to R⁻¹x - R⁻¹p. The transform's scale
    // is left out, so scaling a camera object does not change its view.
    const Matrix4x4 worldToLocal = Matrix4x4::TRS(-(inverse * t->position()), inverse, {1, 1, 1});
    // Flips z last, because the transform looks along +z and camera space along -z: a point 5
    // units ahead ends at z = -5.
    return Matrix4x4::Scale({1, 1, -1}) * worldToLocal;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projectionOverride) {
        return *projectionOverride;
    }
    if (orthographic) {
        // orthographicSize is half the height: size 5 at aspect 2 spans -10..10 across and -5..5
        // up.
        const float halfWidth = orthographicSize * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                                farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    // The near plane becomes the clip plane; the far plane tilts so depth stays in range.
    Matrix4x4 projection = projectionMatrix();
    // The camera-space position of the far-plane corner on the side the clip plane faces, found by
    // taking that clip-space corner back through the projection.
    const Vector4 corner = projection.inverse() * Vector4{sign(clipPlane.x), sign(clipPlane.y), 1, 1};
    // Scaled so that the plane's dot product with the corner is 2.
    const Vector4 c = clipPlane * (2.0f / Vector4::Dot(clipPlane, corner));
    const Vector4 row3 = projection.GetRow(3);
    // Clip z becomes dot(c, v) - w. On the plane the dot product is 0, so z = -w, the near limit;
    // at the corner w is 1 and z = 2 - 1 = 1, the far limit.
    projection.SetRow(2, {c.x - row3.x, c.y - row3.y, c.z - row3.z, c.w - row3.w});
    return projection;
}

void Camera::CopyFrom(const Camera& other) {
    fieldOfView = other.fieldOfView;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    rect = other.rect;
    depth = other.depth;
    cullingMask = other.cullingMask;
    backgroundColor = other.backgroundColor;
    cameraType = other.cameraType;
    allowHDR = other.allowHDR;
    allowMSAA = other.allowMSAA;
    allowDynamicResolution = other.allowDynamicResolution;
    useOcclusionCulling = other.useOcclusionCulling;
    // The texture is shared, not duplicated, so both cameras then draw to the same target.
    targetTexture = other.targetTexture;
    aspectOverride = other.aspectOverride;
    viewOverride.reset();
    projectionOverride.reset();
    // Only position and rotation are taken over; the scale stays this transform's own.
    transform()->SetPosition(other.transform()->position());
    transform()->SetRotation(other.transform()->rotation());
}

void Camera::Render() {
    Camera* self = this;
    // The span views the local pointer above, so it is valid only until this function returns.
    RenderPipelineManager::RenderContext(std::span<Camera* const>(&self, 1));
}

Camera* Camera::main() {
    // Tags are compared on each call, so a changed tag counts from the next call. With several
    // matches, the one enabled earliest wins.
    for (Camera* camera : registry().enabled) {
        if (camera->gameObject()->tag == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

Camera* Camera::current() {
    return registry().current;
}

const std::vector<Camera*>& Camera::allCameras() {
    return registry().enabled;
}

void Camera::OnEnable() {
    auto& enabled = registry().enabled;
    // Keeps a camera from being listed twice. Disabling and enabling it again moves it to the end
    // of the order.
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) {
        enabled.push_back(this);
    }
}

void Camera::OnDisable() {
    std::erase(registry().enabled, this);
}

void Camera::SetCurrent(Camera* camera) {
    registry().current = camera;
}

} // namespace engine
