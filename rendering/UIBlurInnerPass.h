#pragma once
// The UI blur's pass on its camera. Each frame while the setting is in use it advances the fade
// (by the frame time over the fade time; a fade time of 0 or less jumps to the end) and draws with
// the progress before the step: with a screen-agent texture, that texture blurred into the camera
// target and tinted toward "color"; without one (quality Low), a full-screen overlay of "lowColor"
// whose alpha follows the fade. The frame a fade-out ends switches the routing off and returns to
// idle; it still draws. Without a usable material the fade still runs but nothing is drawn. Main
// thread only.

#include "engine/render/Material.h"
#include "rendering/CameraImagePass.h"
#include "rendering/UIBlurSetting.h"

#include <memory>
#include <optional>

namespace nolt {

class UIBlurInnerPass final : public CameraImagePass {
public:
    UIBlurInnerPass(std::shared_ptr<engine::Material> material, std::shared_ptr<UIBlurSetting> setting);

    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

    [[nodiscard]] const std::shared_ptr<UIBlurSetting>& setting() const { return blurSetting; }
    [[nodiscard]] const std::shared_ptr<engine::Material>& material() const { return blurMaterial; }

private:
    // The strength to draw with this frame, after stepping the fade; none when idle.
    [[nodiscard]] std::optional<float> stepFade();
    void drawBlur(engine::CommandBuffer& cmd, const engine::RenderingData& renderingData, float s) const;
    void drawOverlay(engine::CommandBuffer& cmd, const engine::RenderingData& renderingData, float s) const;

    std::shared_ptr<UIBlurSetting> blurSetting;
    std::shared_ptr<engine::Material> blurMaterial;
    int finalColorId;
    int lowFinalColorId;
};

} // namespace nolt
