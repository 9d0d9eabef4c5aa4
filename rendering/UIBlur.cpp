#include "rendering/UIBlur.h"

#include "engine/app/Debug.h"
#include "engine/assets/ComponentRegistry.h"
#include "rendering/EffectMaterial.h"

#include <charconv>
#include <string>
#include <string_view>

namespace nolt {

namespace {
using Fields = engine::ComponentRegistry::Fields;

template <class T> bool parseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseColor(std::string_view text, engine::Color& value) {
    float channels[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',');
        if ((comma == std::string_view::npos) != (i == 3) || !parseNumber(text.substr(0, comma), channels[i])) {
            return false;
        }
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    value = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool parseState(std::string_view text, std::optional<bool>& value) {
    if (text != "" && text != "true" && text != "false") {
        return false;
    }
    value = text.empty() ? std::nullopt : std::optional<bool>(text == "true");
    return true;
}

// A field that is present but unreadable keeps its default, with an error naming it.
template <class T, class Parse> void read(const Fields& fields, std::string_view key, T& value, Parse parse) {
    const auto it = fields.find(key);
    if (it == fields.end() || parse(it->second, value)) {
        return;
    }
    engine::Debug::LogError("UIBlur: field \"" + std::string(key) + "\" has the unreadable value \"" + it->second +
                            "\"; the default is kept");
}

void build(engine::GameObject& object, const Fields& fields) {
    auto* blur = object.AddComponent<UIBlur>();
    auto& st = *blur->setting;
    int event = static_cast<int>(blur->Event);
    read(fields, "Event", event, parseNumber<int>);
    blur->Event = static_cast<engine::RenderPassEvent>(event);
    read(fields, "setting.useState", st.useState, parseState);
    read(fields, "setting.blurCount", st.blurCount, parseNumber<int>);
    read(fields, "setting.blurSize", st.blurSize, parseNumber<float>);
    read(fields, "setting.blurFadeInTime", st.blurFadeInTime, parseNumber<float>);
    read(fields, "setting.blurFadeOutTime", st.blurFadeOutTime, parseNumber<float>);
    read(fields, "setting.blurScale", st.blurScale, parseNumber<float>);
    read(fields, "setting.color", st.color, parseColor);
    read(fields, "setting.lowColor", st.lowColor, parseColor);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("UIBlur", build), true);
} // namespace

void UIBlur::Start() {
    makePass();
    // The pass did not exist when the component was first enabled.
    OnEnable();
}

void UIBlur::ResetPass() {
    const auto old = pass;
    makePass();
    if (isActiveAndEnabled()) {
        ReplaceListedPass(old.get(), pass);
    }
}

void UIBlur::makePass() {
    mat = EffectMaterial::Create("Pipeline/Blur", "UIBlur");
    pass = std::make_shared<InnerPass>(mat, setting);
}

} // namespace nolt
