/*
 * Sets up the UI blur component: build fills its setting from prefab fields, Start makes the
 * material and pass, and ResetPass replaces them. The component and each pass it makes share one
 * setting object, through which parameters and fade progress travel.
 */
#include "rendering/UIBlur.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "rendering/EffectMaterial.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* blur = object.AddComponent<UIBlur>();
    // Filled in place, never replaced, so a pass holding this setting sees the same values.
    auto& st = *blur->setting;
    const engine::ComponentFields read("UIBlur", fields);
    read.ReadEnum("Event", blur->Event);
    read.Read("setting.useState", st.useState);
    read.Read("setting.blurCount", st.blurCount);
    read.Read("setting.blurSize", st.blurSize);
    read.Read("setting.blurFadeInTime", st.blurFadeInTime);
    read.Read("setting.blurFadeOutTime", st.blurFadeOutTime);
    read.Read("setting.blurScale", st.blurScale);
    read.Read("setting.color", st.color);
    read.Read("setting.lowColor", st.lowColor);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("UIBlur", build), true);
} // namespace

void UIBlur::Start() {
    makePass();
    // The pass did not exist when the component was first enabled.
    OnEnable();
}

void UIBlur::ResetPass() {
    // Keeps the old pass alive past makePass, which overwrites the member, so that it can still be
    // identified in the list.
    const auto old = pass;
    makePass();
    if (isActiveAndEnabled()) {
        ReplaceListedPass(old.get(), pass);
    }
}

void UIBlur::makePass() {
    mat = EffectMaterial::Create("Pipeline/Blur", "UIBlur");
    // The setting is carried over, so a fade at 0.4 goes on from 0.4 in the new pass.
    pass = std::make_shared<InnerPass>(mat, setting);
}

} // namespace nolt
