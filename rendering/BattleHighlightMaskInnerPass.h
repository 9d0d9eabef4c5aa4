#pragma once
// The highlight mask's pass on its camera: a full-screen draw of the mask material in the camera's
// pixel rectangle. Without a usable material it draws nothing. Main thread only.

#include "engine/render/Material.h"
#include "rendering/CameraImagePass.h"

#include <memory>

namespace nolt {

class BattleHighlightMaskInnerPass final : public CameraImagePass {
public:
    explicit BattleHighlightMaskInnerPass(std::shared_ptr<engine::Material> material);

    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

private:
    std::shared_ptr<engine::Material> mat;
};

} // namespace nolt
