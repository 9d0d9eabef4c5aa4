#pragma once
// Records a full-screen draw of a material into a buffer: view and projection to identity, the
// viewport to the camera's pixel rectangle (unless told to keep the current one), the pipeline's
// full-screen mesh with every pass of the material, then the camera's matrices back. Main thread
// only.

#include "engine/render/CameraData.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"

#include <memory>

namespace nolt {

class FullscreenDraw {
public:
    static void Record(engine::CommandBuffer& cmd, const engine::CameraData& camera,
                       const std::shared_ptr<engine::Material>& material, bool setViewport);
};

} // namespace nolt
