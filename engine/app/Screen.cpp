/*
 * Holds the screen's size, orientation, sleep and frame rate settings in one state behind static
 * accessors. It stores values and does not act on them. The size changes through SetResolution,
 * the other settings through the references their accessors return.
 */
#include "engine/app/Screen.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
struct State {
    int width = 1920;
    int height = 1080;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    int sleepTimeout = SleepTimeout::SystemSetting;
    int targetFrameRate = -1;
};

State& state() {
    return ResetState<State>();
}
} // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}

void Screen::SetResolution(int newWidth, int newHeight) {
    State& s = state();
    s.width = newWidth;
    s.height = newHeight;
}

// The caller reads or assigns through the reference, as in orientation() =
// ScreenOrientation::Portrait; the accessors below work the same way. Call it again rather than
// keeping the reference across a fresh world.
ScreenOrientation& Screen::orientation() {
    return state().orientation;
}
bool& Screen::autorotateToPortrait() {
    return state().autorotateToPortrait;
}
bool& Screen::autorotateToPortraitUpsideDown() {
    return state().autorotateToPortraitUpsideDown;
}
bool& Screen::autorotateToLandscapeLeft() {
    return state().autorotateToLandscapeLeft;
}
bool& Screen::autorotateToLandscapeRight() {
    return state().autorotateToLandscapeRight;
}
int& Screen::sleepTimeout() {
    return state().sleepTimeout;
}
int& Screen::targetFrameRate() {
    return state().targetFrameRate;
}

} // namespace engine
