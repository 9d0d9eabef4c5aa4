#pragma once
// The curves of Ease: progress 0..1 for time 0..1, 0 at 0 and 1 at 1. Any thread.

#include "engine/tween/Ease.h"

namespace engine {

class EaseCurve {
public:
    // t is clamped to 0..1.
    [[nodiscard]] static float Evaluate(Ease ease, float t);
};

} // namespace engine
