#include "engine/gui/GUILayout.h"

#include "engine/gui/GUI.h"

#include <string>

namespace engine {

void GUILayout::BeginArea(const Rect& rect) {
    GUI::open({.kind = GUIElement::Kind::Area, .rect = rect});
}

void GUILayout::EndArea() {
    GUI::close(GUIElement::Kind::Area);
}

void GUILayout::BeginHorizontal() {
    GUI::open({.kind = GUIElement::Kind::Horizontal});
}

void GUILayout::EndHorizontal() {
    GUI::close(GUIElement::Kind::Horizontal);
}

void GUILayout::Space(float pixels) {
    GUI::record({.kind = GUIElement::Kind::Space, .space = pixels});
}

bool GUILayout::Button(std::string_view text, Options options) {
    const bool pressed = GUI::consumePress(text);
    GUI::record({.kind = GUIElement::Kind::Button,
                 .text = std::string(text),
                 .style = GUI::skin().button,
                 .options = options,
                 .pressed = pressed});
    return pressed;
}

void GUILayout::Label(std::string_view text, Options options) {
    Label(text, GUI::skin().label, options);
}

void GUILayout::Label(std::string_view text, const GUIStyle& style, Options options) {
    GUI::record({.kind = GUIElement::Kind::Label, .text = std::string(text), .style = style, .options = options});
}

Vector2 GUILayout::BeginScrollView(const Vector2& scrollPosition, Options options) {
    GUI::open({.kind = GUIElement::Kind::ScrollView,
               .style = GUI::skin().scrollView,
               .options = options,
               .scrollPosition = scrollPosition});
    return scrollPosition;
}

void GUILayout::EndScrollView() {
    GUI::close(GUIElement::Kind::ScrollView);
}

} // namespace engine
