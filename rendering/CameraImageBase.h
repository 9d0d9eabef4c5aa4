#pragma once
// Base of the image effects attached to one camera. It takes the camera's per-camera settings when
// it wakes (an object without a camera or without those settings gets one error and the effect
// stays off); while enabled its pass sits once, last, in that camera's standardPass list, with
// this component's Event; disabling takes it out. The list holds the pass weakly, so the pass
// leaves with its component. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/render/AdditionalCameraData.h"
#include "engine/render/RenderPassEvent.h"
#include "rendering/CameraImagePass.h"

#include <memory>

namespace nolt {

class CameraImageBase : public engine::Behaviour {
public:
    engine::RenderPassEvent Event = engine::RenderPassEvent::AfterRenderingTransparents;
    engine::Handle<engine::AdditionalCameraData> cameraData;

    // The effect's pass; none in the base.
    [[nodiscard]] virtual std::shared_ptr<CameraImagePass> renderPass() const { return nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Puts replacement where old sits in the camera's list; nothing when old is not listed.
    void ReplaceListedPass(const CameraImagePass* old, const std::shared_ptr<CameraImagePass>& replacement);
};

} // namespace nolt
