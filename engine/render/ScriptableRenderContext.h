#pragma once
// The context the pipeline renders cameras in. Executing a command buffer runs its commands now,
// in order, and appends them to the frame's command log with the camera being rendered, the buffer
// name, resolved target names and each material's state at that moment; DrawRenderers draws the
// visible renderers whose material has one of the pass tags. Main thread only.

#include "engine/render/CommandBuffer.h"
#include "engine/render/CullingResults.h"
#include "engine/render/DrawingSettings.h"
#include "engine/render/FilteringSettings.h"

namespace engine {

class ScriptableRenderContext {
public:
    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    void DrawRenderers(const CullingResults& cullingResults, const DrawingSettings& drawingSettings,
                       const FilteringSettings& filteringSettings);
    // Commands run as they are executed, so there is nothing left to submit.
    void Submit() {}

private:
    void execute(RenderCommand& command);
};

} // namespace engine
