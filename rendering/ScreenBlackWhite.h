#pragma once
// A black-and-white fade on one camera. Enabling fades in over 2 s for good; Toggle switches it on
// or off with its own fade time and duration. Each frame it moves fadeCurrentValue toward fadeTime
// (on) or 0 (off) and hands the ratio to the material as "_LerpValue" (with a fade time of 0 or
// less: 1 while on, 0 while off); once the duration has passed it fades out, and at 0 it disables
// itself. The material is the assigned one, else one made at wake from ShaderPath. Main thread
// only.

#include "engine/render/Material.h"
#include "rendering/CameraImageBase.h"
#include "rendering/ScreenBlackWhiteInnerPass.h"

#include <limits>
#include <memory>
#include <string>

namespace nolt {

class ScreenBlackWhite final : public CameraImageBase {
public:
    using InnerPass = ScreenBlackWhiteInnerPass;
    static constexpr float endless = std::numeric_limits<float>::max();

    float fadeTime = 1;
    float duration = endless;
    bool isOn = true;
    float activeTime = 0;
    float fadeCurrentValue = 0;
    std::shared_ptr<engine::Material> mat;
    std::shared_ptr<InnerPass> pass;

    [[nodiscard]] static std::string ShaderPath() { return "Game/PostPrecessing/ScreenBlackWhite"; }
    [[nodiscard]] std::shared_ptr<CameraImagePass> renderPass() const override { return pass; }

    void Toggle(bool on, float fadeTime, float duration);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace nolt
