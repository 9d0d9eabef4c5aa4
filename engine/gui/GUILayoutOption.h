#pragma once
// One sizing request of a laid-out control: an exact, a smallest or a largest width or height.

namespace engine {

struct GUILayoutOption {
    enum class Type { Width, MinWidth, MaxWidth, Height, MinHeight, MaxHeight };
    Type type = Type::Width;
    float value = 0;

    friend bool operator==(const GUILayoutOption&, const GUILayoutOption&) = default;
};

} // namespace engine
