/*
 * Draws one queue range of the culled objects: the constructor fixes the pass tags and the range,
 * and Execute adds the sorting before handing everything to the context.
 */
#include "engine/render/DrawObjectsPass.h"

namespace engine {

DrawObjectsPass::DrawObjectsPass(std::string_view name, bool opaqueObjects, RenderPassEvent event)
    : ScriptableRenderPass(name), opaque(opaqueObjects) {
    renderPassEvent = event;
    drawing.shaderTagIds = {ShaderTagId("SRPDefaultUnlit"), ShaderTagId("UniversalForward"),
                            ShaderTagId("UniversalForwardOnly")};
    filtering.renderQueueRange = opaque ? RenderQueueRange::opaque() : RenderQueueRange::transparent();
}

void DrawObjectsPass::Execute(ScriptableRenderContext& context, RenderingData& renderingData) {
    // Sorting is set on every run because the camera, and for opaque objects its sort flags, come
    // from the frame data.
    drawing.sortingSettings = {renderingData.cameraData.camera, opaque ? renderingData.cameraData.defaultOpaqueSortFlags
                                                                       : SortingCriteria::CommonTransparent};
    context.DrawRenderers(renderingData.cullResults, drawing, filtering);
}

} // namespace engine
