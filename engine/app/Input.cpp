/*
 * Keeps the current touches and the mouse in one state that the setters fill and game code polls.
 * Press and release are not stored: they come from comparing the button now with the button at the
 * last EndFrame. EndFrame must therefore run once per frame, after game code has read its input.
 */
#include "engine/app/Input.h"

#include "engine/core/ResetSingleton.h"
#include "engine/core/World.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

struct State {
    bool touchSupported = false;
    std::vector<Touch> touches;
    Vector2 mouse;
    bool leftHeld = false;
    bool leftHeldLastFrame = false;
};

State& state() {
    return engine::ResetState<State>();
}

} // namespace

bool Input::touchSupported() {
    return state().touchSupported;
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("Input.GetTouch: no touch at index " + std::to_string(index));
    }
    return touches[static_cast<std::size_t>(index)];
}

Vector3 Input::mousePosition() {
    return {state().mouse.x, state().mouse.y, 0};
}

bool Input::GetMouseButton(int button) {
    return button == 0 && state().leftHeld;
}

// SetMouse with the button held gives now true and last false, so this is true. After EndFrame
// both are true, and it stays false until the button is let go for a frame and pressed again.
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && state().leftHeld && !state().leftHeldLastFrame;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && !state().leftHeld && state().leftHeldLastFrame;
}

void Input::SetTouchSupported(bool supported) {
    state().touchSupported = supported;
}

void Input::SetTouches(std::vector<Touch> touches) {
    state().touches = std::move(touches);
}

void Input::SetMouse(const Vector2& position, bool leftHeld) {
    state().mouse = position;
    state().leftHeld = leftHeld;
}

void Input::EndFrame() {
    auto& s = state();
    s.touches.clear();
    // Without this copy a press or release would be reported again in the following frames.
    s.leftHeldLastFrame = s.leftHeld;
}

} // namespace engine
