#pragma once
// Laid-out controls of the immediate-mode GUI: placed one after another inside the current
// area, row or scroll view, sized by their options. Every Begin needs its End in the same
// pass; an End without its Begin throws std::logic_error. Main thread only.

#include "engine/gui/GUILayoutOption.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <initializer_list>
#include <string_view>

namespace engine {

class GUILayout {
public:
    using Options = std::initializer_list<GUILayoutOption>;

    [[nodiscard]] static GUILayoutOption Width(float value) { return {GUILayoutOption::Type::Width, value}; }
    [[nodiscard]] static GUILayoutOption MinWidth(float value) { return {GUILayoutOption::Type::MinWidth, value}; }
    [[nodiscard]] static GUILayoutOption MaxWidth(float value) { return {GUILayoutOption::Type::MaxWidth, value}; }
    [[nodiscard]] static GUILayoutOption Height(float value) { return {GUILayoutOption::Type::Height, value}; }
    [[nodiscard]] static GUILayoutOption MinHeight(float value) { return {GUILayoutOption::Type::MinHeight, value}; }
    [[nodiscard]] static GUILayoutOption MaxHeight(float value) { return {GUILayoutOption::Type::MaxHeight, value}; }

    static void BeginArea(const Rect& rect);
    static void EndArea();
    static void BeginHorizontal();
    static void EndHorizontal();
    static void Space(float pixels);
    static bool Button(std::string_view text, Options options = {});
    static void Label(std::string_view text, Options options = {});
    static void Label(std::string_view text, const GUIStyle& style, Options options = {});
    // Returns the scroll position; this headless GUI has no pointer to scroll it with.
    static Vector2 BeginScrollView(const Vector2& scrollPosition, Options options = {});
    static void EndScrollView();
};

} // namespace engine
