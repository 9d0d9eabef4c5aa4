#pragma once
// Touches and the mouse as game code reads them in a frame. Input comes from the platform or,
// in tests, from the injection calls: injected touches are seen by the next frame only (the
// frame loop clears them at its end); the mouse state stays until changed, and the frame after
// the left button is let go reads it as released. Positions are pixels, y up from the bottom.
// Main thread only.

#include "engine/app/Touch.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Input {
public:
    [[nodiscard]] static bool touchSupported();
    [[nodiscard]] static int touchCount();
    // The touch at index; throws std::out_of_range beyond touchCount.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static Vector3 mousePosition();
    // Button 0 is the left one: held now, pressed this frame, released this frame.
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);

    static void SetTouchSupported(bool supported);
    static void SetTouches(std::vector<Touch> touches);
    static void SetMouse(const Vector2& position, bool leftHeld);

    // The frame loop's end of frame: this frame's touches are gone, the button state is settled.
    static void EndFrame();
};

} // namespace engine
