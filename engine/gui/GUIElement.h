#pragma once
// One control of a recorded GUI pass, as tests read it back: its kind, text, style, sizing
// options and nesting depth (controls inside a window, area, row or scroll view are one deeper).

#include "engine/gui/GUILayoutOption.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct GUIElement {
    enum class Kind { Window, Area, Horizontal, Space, Button, Label, ScrollView };
    Kind kind = Kind::Label;
    std::string text{};
    GUIStyle style{};
    std::vector<GUILayoutOption> options{};
    int depth = 0;
    // Windows and areas: the rectangle given.
    Rect rect{};
    // Windows: the id.
    int windowId = -1;
    // Spaces: the length.
    float space = 0;
    // Scroll views: the position given.
    Vector2 scrollPosition{};
    // Buttons: it was pressed in this pass.
    bool pressed = false;

    [[nodiscard]] std::optional<float> Option(GUILayoutOption::Type type) const {
        for (const auto& option : options) {
            if (option.type == type) {
                return option.value;
            }
        }
        return std::nullopt;
    }
};

} // namespace engine
