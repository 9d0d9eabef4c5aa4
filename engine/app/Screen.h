#pragma once
// The device screen as the game sets and reads it. Main thread only; a fresh world puts every
// value back to the device default below.

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
} // namespace SleepTimeout

class Screen {
public:
    static inline int width = 1920;
    static inline int height = 1080;
    static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = true;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
    // Frames per second the loop aims at; -1 means the platform default (60).
    static inline int targetFrameRate = -1;

    static void SetResolution(int newWidth, int newHeight);
    static void Reset();
};

} // namespace engine
