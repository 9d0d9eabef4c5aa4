#pragma once
// One finger on the screen in one frame: which finger, where (pixels, y up from the bottom
// edge) and what it did this frame.

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
