#include "engine/app/Screen.h"

#include "engine/core/World.h"

namespace engine {

namespace {
const bool resetRegistered = (World::OnReset(&Screen::width, [] { Screen::Reset(); }), true);
}

void Screen::SetResolution(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
}

void Screen::Reset() {
    width = 1920;
    height = 1080;
    orientation = ScreenOrientation::LandscapeLeft;
    autorotateToPortrait = autorotateToPortraitUpsideDown = true;
    autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
    sleepTimeout = SleepTimeout::SystemSetting;
    targetFrameRate = -1;
}

} // namespace engine
