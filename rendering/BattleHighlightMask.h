#pragma once
// A darkening mask on one camera that battle scenes switch on to single out actors. While enabled
// its alpha ramps from 0 up to targetAlpha at speed per second (the last step may pass it) and its
// pass draws the mask; disabling resets the alpha. ToggleOn enables it and restarts the ramp so
// that it reaches the given alpha after the given time (at once for 0 or less). The material is
// made at wake from "Pipeline/BattleHighlightMask". Main thread only.

#include "engine/render/Material.h"
#include "rendering/BattleHighlightMaskInnerPass.h"
#include "rendering/CameraImageBase.h"

#include <memory>

namespace nolt {

class BattleHighlightMask final : public CameraImageBase {
public:
    using InnerPass = BattleHighlightMaskInnerPass;

    float targetAlpha = 0.7f;
    float speed = 1;
    float alpha = 0;
    std::shared_ptr<engine::Material> mat;
    std::shared_ptr<InnerPass> pass;

    [[nodiscard]] std::shared_ptr<CameraImagePass> renderPass() const override { return pass; }

    void ToggleOn(float fadeInTime, float targetAlpha);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void applyAlpha();
};

} // namespace nolt
