/*
 * Supplies the full-screen mesh, made on the first call and then shared, and packs tags, camera
 * and sort order into drawing settings.
 */
#include "engine/render/RenderingUtils.h"

namespace engine {

const std::shared_ptr<Mesh>& RenderingUtils::fullscreenMesh() {
    static const auto mesh = std::make_shared<Mesh>("FullscreenMesh", 4);
    return mesh;
}

DrawingSettings RenderingUtils::CreateDrawingSettings(std::span<const ShaderTagId> tags,
                                                      const RenderingData& renderingData, SortingCriteria criteria) {
    DrawingSettings settings;
    // Order is kept, as earlier tags win when a shader has several.
    settings.shaderTagIds.assign(tags.begin(), tags.end());
    settings.sortingSettings = {renderingData.cameraData.camera, criteria};
    return settings;
}

} // namespace engine
