#pragma once
// Frame time as game code reads it. Scaled time advances by the frame's real duration times
// the time scale; unscaled time by the real duration.
// realtimeSinceStartup reads the clock live and may be called from any thread.

namespace engine {

class Time {
public:
    [[nodiscard]] static float time();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    [[nodiscard]] static int frameCount();
    [[nodiscard]] static double realtimeSinceStartup();
};

} // namespace engine
