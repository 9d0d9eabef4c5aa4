#pragma once
// Everything a renderer and its passes get for one camera in one frame.

#include "engine/render/CameraData.h"
#include "engine/render/CullingResults.h"

namespace engine {

struct RenderingData {
    CameraData cameraData;
    CullingResults cullResults;
};

} // namespace engine
