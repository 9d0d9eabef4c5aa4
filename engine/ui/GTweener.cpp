/*
 * Moves one float in a straight line over time. The ended flag is set before the callbacks run, so
 * OnUpdate can recognise the last value and a Kill from inside a callback does nothing.
 */
#include "engine/ui/GTweener.h"

#include <algorithm>

namespace engine::ui {

void GTweener::Kill(bool complete) {
    if (ended) {
        return;
    }
    if (complete) {
        ended = true;
        apply(endValue);
        if (onComplete) {
            onComplete(*this);
        }
        return;
    }
    ended = true;
}

void GTweener::Step(float dt) {
    if (ended) {
        return;
    }
    elapsed += dt;
    if (elapsed < delay) {
        return;
    }
    // With delay 1 and duration 2, an elapsed time of 2 gives 0.5. A zero duration ends on the
    // first step past the delay.
    const float t = duration > 0 ? std::min(1.0f, (elapsed - delay) / duration) : 1.0f;
    if (t >= 1.0f) {
        Kill(true);
        return;
    }
    apply(startValue + (endValue - startValue) * t);
}

void GTweener::apply(float newValue) {
    current = newValue;
    if (onUpdate) {
        onUpdate(*this);
    }
}

} // namespace engine::ui
