/*
 * Fades a full-screen mask in: ToggleOn sets up the ramp, Update advances alpha and applyAlpha
 * writes it to the material. Awake gives that same material to the pass, so the value set here is
 * the one drawn.
 */
#include "rendering/BattleHighlightMask.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "rendering/EffectMaterial.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* mask = object.AddComponent<BattleHighlightMask>();
    const engine::ComponentFields read("BattleHighlightMask", fields);
    read.ReadEnum("Event", mask->Event);
    read.Read("targetAlpha", mask->targetAlpha);
    read.Read("speed", mask->speed);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("BattleHighlightMask", build), true);
} // namespace

void BattleHighlightMask::Awake() {
    CameraImageBase::Awake();
    mat = EffectMaterial::Create("Pipeline/BattleHighlightMask", "BattleHighlightMask");
    pass = std::make_shared<InnerPass>(mat);
}

void BattleHighlightMask::OnDisable() {
    CameraImageBase::OnDisable();
    // Makes a plain re-enable, without ToggleOn, fade in from 0 again.
    alpha = 0;
}

void BattleHighlightMask::ToggleOn(float fadeInTime, float newTargetAlpha) {
    SetEnabled(true);
    targetAlpha = newTargetAlpha;
    // Also keeps the division below away from zero. A target of 0.7 over 0.5 s gives a speed of
    // 1.4 per second.
    if (fadeInTime > 0) {
        alpha = 0;
        speed = newTargetAlpha / fadeInTime;
    } else {
        alpha = newTargetAlpha;
    }
    applyAlpha();
}

void BattleHighlightMask::Update() {
    // Only climbs, so lowering targetAlpha does not fade the mask back. From 0.69 toward 0.7 at
    // speed 1, a 0.02 s frame ends at 0.71 and the ramp stops there.
    if (alpha < targetAlpha) {
        alpha += engine::Time::deltaTime() * speed;
    }
    applyAlpha();
}

void BattleHighlightMask::applyAlpha() {
    if (mat) {
        mat->SetFloat("_Alpha", alpha);
    }
}

} // namespace nolt
