#pragma once
// The renderer's own pass that draws the visible objects of one queue range (opaque or
// transparent) with the forward pass tags.

#include "engine/render/DrawingSettings.h"
#include "engine/render/FilteringSettings.h"
#include "engine/render/ScriptableRenderPass.h"

#include <string_view>

namespace engine {

class DrawObjectsPass final : public ScriptableRenderPass {
public:
    DrawObjectsPass(std::string_view name, bool opaque, RenderPassEvent event);

    void Execute(ScriptableRenderContext& context, RenderingData& renderingData) override;

private:
    bool opaque;
    DrawingSettings drawing;
    FilteringSettings filtering;
};

} // namespace engine
