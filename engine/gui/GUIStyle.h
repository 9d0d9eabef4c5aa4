#pragma once
// How an immediate-mode GUI control looks: text size and colour, wrapping, fixed sizes and
// stretching, alignment. A plain value: copies are independent, so a changed copy can replace
// a skin's style without touching the original.

#include "engine/math/Color.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GUIStyleState {
    Color textColor{1, 1, 1, 1};

    friend bool operator==(const GUIStyleState&, const GUIStyleState&) = default;
};

struct GUIStyle {
    std::string name{};
    // 0 takes the skin's font size.
    int fontSize = 0;
    bool wordWrap = false;
    GUIStyleState normal{};
    // 0 means the control is sized by its content and options.
    float fixedWidth = 0;
    float fixedHeight = 0;
    bool stretchWidth = false;
    bool stretchHeight = false;
    TextAnchor alignment = TextAnchor::UpperLeft;

    friend bool operator==(const GUIStyle&, const GUIStyle&) = default;
};

} // namespace engine
