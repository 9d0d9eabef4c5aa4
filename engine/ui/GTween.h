#pragma once
// The UI toolkit's tweens, stepped once per frame by the stage (after Update and the routines),
// with the scaled frame time unless a tween ignores the time scale. Tweens started while the
// tweens are stepped run from the next frame. Main thread only; a fresh world drops them all.

#include "engine/ui/GTweener.h"

#include <memory>
#include <vector>

namespace engine::ui {

class GTween {
public:
    // A new tween; the reference lasts until the frame after it ends.
    static GTweener& To(float start, float end, float duration);
    [[nodiscard]] static bool IsTweening(const void* target);
    // Every running tween of the target stops (jumping to its end with complete).
    static void Kill(const void* target, bool complete = false);
    [[nodiscard]] static int runningCount();

    // One frame: dt scaled, unscaledDt real seconds. Called by the stage.
    static void Update(float dt, float unscaledDt);

private:
    static std::vector<std::unique_ptr<GTweener>>& tweens();
};

} // namespace engine::ui
