/*
 * Draws one mesh with view, projection and object matrices all identity, so its vertex positions
 * reach the material's shader untransformed, and then puts the camera's matrices back for whatever
 * is recorded next in the same buffer.
 */
#include "rendering/FullscreenDraw.h"

#include "engine/render/RenderingUtils.h"

namespace nolt {

void FullscreenDraw::Record(engine::CommandBuffer& cmd, const engine::CameraData& camera,
                            const std::shared_ptr<engine::Material>& material, bool setViewport) {
    const auto identity = engine::Matrix4x4::identity();
    cmd.SetViewProjectionMatrices(identity, identity);
    if (setViewport) {
        cmd.SetViewport(camera.pixelRect);
    }
    cmd.DrawMesh(engine::RenderingUtils::fullscreenMesh(), identity, material);
    cmd.SetViewProjectionMatrices(camera.GetViewMatrix(), camera.GetProjectionMatrix());
}

} // namespace nolt
