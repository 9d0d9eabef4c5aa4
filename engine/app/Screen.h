#pragma once
// The device screen as the game sets and reads it. Main thread only; a fresh world puts every
// value back to the device's defaults (1920 x 1080, landscape left, frame rate -1).

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
} // namespace SleepTimeout

class Screen {
public:
    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    static void SetResolution(int newWidth, int newHeight);

    static ScreenOrientation& orientation();
    static bool& autorotateToPortrait();
    static bool& autorotateToPortraitUpsideDown();
    static bool& autorotateToLandscapeLeft();
    static bool& autorotateToLandscapeRight();
    static int& sleepTimeout();
    // Frames per second the loop aims at; -1 means the platform default (60).
    static int& targetFrameRate();
};

} // namespace engine
