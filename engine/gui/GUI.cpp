#include "engine/gui/GUI.h"

#include "engine/app/Debug.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/World.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

struct PendingDrag {
    int windowId;
    Vector2 from;
    Vector2 delta;
};

struct WindowFrame {
    int id;
    Rect rect;
    std::optional<PendingDrag> drag;
    bool dragged = false;
};

struct State {
    GUISkin skin;
    std::vector<GUIElement> current;
    std::vector<GUIElement> last;
    std::vector<GUIElement::Kind> open;
    std::vector<WindowFrame> windows;
    std::vector<std::string> injectedPresses;
    std::vector<std::string> presses;
    std::vector<PendingDrag> injectedDrags;
    std::vector<PendingDrag> drags;
};

State& state() {
    return engine::ResetState<State>();
}

bool contains(const Rect& rect, const Vector2& point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

std::optional<PendingDrag> takeDrag(int windowId) {
    auto& drags = state().drags;
    const auto it =
        std::find_if(drags.begin(), drags.end(), [windowId](const auto& d) { return d.windowId == windowId; });
    if (it == drags.end()) {
        return std::nullopt;
    }
    PendingDrag drag = *it;
    drags.erase(it);
    return drag;
}

} // namespace

GUISkin& GUI::skin() {
    return state().skin;
}

Rect GUI::Window(int id, const Rect& rect, const std::function<void(int)>& content, std::string_view title) {
    auto& s = state();
    open({.kind = GUIElement::Kind::Window,
          .text = std::string(title),
          .style = s.skin.window,
          .rect = rect,
          .windowId = id});
    s.windows.push_back({id, rect, takeDrag(id)});
    try {
        if (content) {
            content(id);
        }
    } catch (...) {
        s.windows.pop_back();
        close(GUIElement::Kind::Window);
        throw;
    }
    const WindowFrame frame = s.windows.back();
    s.windows.pop_back();
    close(GUIElement::Kind::Window);
    if (!frame.dragged) {
        return rect;
    }
    return {rect.x + frame.drag->delta.x, rect.y + frame.drag->delta.y, rect.width, rect.height};
}

void GUI::DragWindow(const Rect& area) {
    auto& windows = state().windows;
    if (windows.empty()) {
        throw std::logic_error("GUI.DragWindow outside a window");
    }
    WindowFrame& frame = windows.back();
    if (frame.drag && contains(area, frame.drag->from)) {
        frame.dragged = true;
    }
}

bool GUI::Button(const Rect& rect, std::string_view text) {
    const bool pressed = consumePress(text);
    record({.kind = GUIElement::Kind::Button,
            .text = std::string(text),
            .style = skin().button,
            .rect = rect,
            .pressed = pressed});
    return pressed;
}

void GUI::BeginPass() {
    auto& s = state();
    s.current.clear();
    s.open.clear();
    s.windows.clear();
    s.presses = std::move(s.injectedPresses);
    s.injectedPresses.clear();
    s.drags = std::move(s.injectedDrags);
    s.injectedDrags.clear();
}

void GUI::EndPass() {
    auto& s = state();
    if (!s.open.empty()) {
        Debug::LogError("GUI: a layout group was not closed in this pass");
    }
    s.last = std::move(s.current);
    s.current.clear();
    s.open.clear();
    s.presses.clear();
    s.drags.clear();
}

void GUI::Press(std::string label) {
    state().injectedPresses.push_back(std::move(label));
}

void GUI::Drag(int windowId, const Vector2& from, const Vector2& delta) {
    state().injectedDrags.push_back({windowId, from, delta});
}

const std::vector<GUIElement>& GUI::LastPass() {
    return state().last;
}

std::vector<GUIElement> GUI::FindInLastPass(std::string_view text) {
    std::vector<GUIElement> found;
    for (const auto& element : state().last) {
        if (element.text == text) {
            found.push_back(element);
        }
    }
    return found;
}

void GUI::record(GUIElement element) {
    auto& s = state();
    element.depth = static_cast<int>(s.open.size());
    s.current.push_back(std::move(element));
}

void GUI::open(GUIElement element) {
    const auto kind = element.kind;
    record(std::move(element));
    state().open.push_back(kind);
}

void GUI::close(GUIElement::Kind kind) {
    auto& open = state().open;
    if (open.empty() || open.back() != kind) {
        throw std::logic_error("GUILayout: End without its Begin");
    }
    open.pop_back();
}

bool GUI::consumePress(std::string_view text) {
    auto& presses = state().presses;
    const auto it = std::find(presses.begin(), presses.end(), text);
    if (it == presses.end()) {
        return false;
    }
    presses.erase(it);
    return true;
}

} // namespace engine
