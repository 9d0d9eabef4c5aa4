#pragma once
// Shared pieces of the pipeline: the full-screen mesh and drawing settings made from pass tags.

#include "engine/render/DrawingSettings.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderingData.h"

#include <memory>
#include <span>

namespace engine {

class RenderingUtils {
public:
    // One triangle pair covering the screen, shared by every full-screen draw.
    [[nodiscard]] static const std::shared_ptr<Mesh>& fullscreenMesh();
    [[nodiscard]] static DrawingSettings CreateDrawingSettings(std::span<const ShaderTagId> tags,
                                                               const RenderingData& renderingData,
                                                               SortingCriteria criteria);
};

} // namespace engine
