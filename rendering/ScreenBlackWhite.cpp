/*
 * Runs a timed fade by counting a time value up while on and down while off, and writes its share
 * of the fade time to a material. Awake settles the material before it makes the pass, because
 * both must share one object. OnEnable sets defaults, Toggle overrides them, and Update moves the
 * fade and ends it.
 */
#include "rendering/ScreenBlackWhite.h"

#include "engine/core/Time.h"
#include "rendering/EffectMaterial.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include <algorithm>

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* effect = object.AddComponent<ScreenBlackWhite>();
    const engine::ComponentFields read("ScreenBlackWhite", fields);
    read.ReadEnum("Event", effect->Event);
    read.Read("fadeTime", effect->fadeTime);
    read.Read("duration", effect->duration);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("ScreenBlackWhite", build), true);
} // namespace

void ScreenBlackWhite::Awake() {
    CameraImageBase::Awake();
    if (!mat) {
        mat = EffectMaterial::Create(ShaderPath(), "ScreenBlackWhite");
    }
    pass = std::make_shared<InnerPass>(mat);
}

void ScreenBlackWhite::OnEnable() {
    CameraImageBase::OnEnable();
    fadeTime = 2;
    isOn = true;
    fadeCurrentValue = 0;
    activeTime = 0;
    duration = endless;
}

void ScreenBlackWhite::Toggle(bool on, float newFadeTime, float newDuration) {
    if (on) {
        // Enabling runs the enable defaults first; the values given here then apply.
        SetEnabled(true);
        // Reset here as well, so the ramp restarts from 0 even if the component was already
        // enabled.
        fadeCurrentValue = 0;
        activeTime = 0;
    }
    fadeTime = newFadeTime;
    duration = newDuration;
    isOn = on;
}

void ScreenBlackWhite::Update() {
    const float dt = engine::Time::deltaTime();
    fadeCurrentValue += isOn ? dt : -dt;
    // Update carries on after disabling, so the clamped 0 still reaches the material.
    if (!isOn && fadeCurrentValue <= 0) {
        SetEnabled(false);
    } else if (isOn && activeTime >= duration && duration != endless) {
        // With a duration of 1 and frames of 0.5 s, the third update sees activeTime at 1 and
        // turns the effect off; the value starts falling in the fourth.
        duration = endless;
        isOn = false;
    }
    // std::clamp needs an upper bound no lower than 0, hence the max for a negative fade time.
    fadeCurrentValue = std::clamp(fadeCurrentValue, 0.0f, std::max(fadeTime, 0.0f));
    if (mat) {
        // A fade time of 0 or less has no ramp: fully on or fully off.
        const float lerp = fadeTime > 0 ? fadeCurrentValue / fadeTime : (isOn ? 1.0f : 0.0f);
        mat->SetFloat("_LerpValue", lerp);
    }
    activeTime += dt;
}

} // namespace nolt
