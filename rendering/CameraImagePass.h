#pragma once
// Base of the image-effect passes that components keep in a camera's extra pass list: the renderer
// sets each one up (Setup, from the pass base) just before enqueueing it for that camera, and its
// Execute draws nothing until a derived pass says what. Main thread only.

#include "engine/render/ScriptableRenderPass.h"

#include <string_view>

namespace nolt {

class CameraImagePass : public engine::ScriptableRenderPass {
public:
    explicit CameraImagePass(std::string_view name = "CameraImagePass") : ScriptableRenderPass(name) {}

    void Execute(engine::ScriptableRenderContext& /*context*/, engine::RenderingData& /*renderingData*/) override {}
};

} // namespace nolt
