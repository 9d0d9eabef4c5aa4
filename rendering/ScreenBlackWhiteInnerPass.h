#pragma once
// The black-and-white effect's pass on its camera: draws the camera colour through the effect's
// material. Without a usable material it draws nothing. Main thread only.

#include "engine/render/Material.h"
#include "engine/render/RenderTargetHandle.h"
#include "rendering/CameraImagePass.h"

#include <memory>

namespace nolt {

class ScreenBlackWhiteInnerPass final : public CameraImagePass {
public:
    explicit ScreenBlackWhiteInnerPass(std::shared_ptr<engine::Material> material);

    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

private:
    std::shared_ptr<engine::Material> mat;
    engine::RenderTargetHandle copyHandle{"_ScreenBlackWhiteSourceCopyTex"};
};

} // namespace nolt
