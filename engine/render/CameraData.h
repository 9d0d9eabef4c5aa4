#pragma once
// One camera's data for one frame, as the pipeline prepared it: the camera and its settings, the
// renderer, the target and its description, the matrices and the per-camera switches.
// standardPass refers to the settings' own list (shared, not copied); it is null for a camera
// without settings.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/CameraType.h"
#include "engine/render/DrawingSettings.h"
#include "engine/render/RenderTextureDescriptor.h"

#include <memory>
#include <vector>

namespace engine {

class AdditionalCameraData;
class Camera;
class RenderTexture;
class ScriptableRenderer;
class ScriptableRenderPass;

struct CameraData {
    Camera* camera = nullptr;
    AdditionalCameraData* additionalData = nullptr;
    ScriptableRenderer* renderer = nullptr;
    CameraType cameraType = CameraType::Game;
    std::shared_ptr<RenderTexture> targetTexture;
    RenderTextureDescriptor cameraTargetDescriptor;
    Rect pixelRect;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float aspectRatio = 1;
    Matrix4x4 viewMatrix;
    Matrix4x4 projectionMatrix;
    bool postProcessEnabled = false;
    bool isHdrEnabled = false;
    bool requiresDepthTexture = false;
    bool requiresOpaqueTexture = false;
    SortingCriteria defaultOpaqueSortFlags = SortingCriteria::CommonOpaque;
    std::vector<std::weak_ptr<ScriptableRenderPass>>* standardPass = nullptr;

    [[nodiscard]] bool isSceneViewCamera() const { return cameraType == CameraType::SceneView; }
    [[nodiscard]] const Matrix4x4& GetViewMatrix() const { return viewMatrix; }
    [[nodiscard]] const Matrix4x4& GetProjectionMatrix() const { return projectionMatrix; }
};

} // namespace engine
