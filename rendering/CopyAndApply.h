#pragma once
// The screen effects' common draw: the camera colour is copied into a temporary texture (the
// camera target's description, no depth) and drawn back through the material with all its passes,
// in one pooled "ScreenBlackWhitePass" buffer. Without a usable material nothing is drawn. Main
// thread only.

#include "engine/render/Material.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderContext.h"

#include <memory>

namespace nolt {

class CopyAndApply {
public:
    static void Run(engine::ScriptableRenderContext& context, const engine::RenderingData& renderingData,
                    const std::shared_ptr<engine::Material>& material, int copyId, std::string_view sampleName);
};

} // namespace nolt
