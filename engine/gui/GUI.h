#pragma once
// The immediate-mode GUI: controls are declared anew in every GUI pass of the frame loop and
// recorded, so tests read back what a pass drew (LastPass). A test presses a button by its
// label or drags a window by its id; the press or drag takes effect in the next pass, where
// that button returns true once. The skin is process-wide. Main thread only.

#include "engine/gui/GUIElement.h"
#include "engine/gui/GUISkin.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GUI {
public:
    [[nodiscard]] static GUISkin& skin();

    // Draws a window and its content; returns the rectangle, moved when the window was dragged
    // in this pass through a drag area its content declared.
    static Rect Window(int id, const Rect& rect, const std::function<void(int)>& content, std::string_view title);
    // Inside a window's content: the part of the window that drags it (window coordinates).
    static void DragWindow(const Rect& area);
    static bool Button(const Rect& rect, std::string_view text);

    // The frame loop's GUI pass opens and closes every pass.
    static void BeginPass();
    static void EndPass();

    // Test input: the next pass's first button with this label is pressed.
    static void Press(std::string label);
    // Test input: in the next pass the window with this id is dragged by delta, when its content
    // declares a drag area that holds the starting point.
    static void Drag(int windowId, const Vector2& from, const Vector2& delta);

    // What the last finished pass drew, in order.
    [[nodiscard]] static const std::vector<GUIElement>& LastPass();
    // Controls of the last pass with this label.
    [[nodiscard]] static std::vector<GUIElement> FindInLastPass(std::string_view text);

private:
    friend class GUILayout;
    static void record(GUIElement element);
    static void open(GUIElement element);
    static void close(GUIElement::Kind kind);
    static bool consumePress(std::string_view text);
};

} // namespace engine
