/*
 * Holds the bar's value, set at once or moved by a tween, and turns it into a filled fraction.
 */
#include "engine/ui/GProgressBar.h"

#include "engine/ui/GTween.h"

#include <algorithm>

namespace engine::ui {

namespace {
// Tweens of the bar's value are told apart from its fades by this key.
const void* valueKey(const GProgressBar* bar) {
    return reinterpret_cast<const char*>(bar) + 1;
}
} // namespace

void GProgressBar::SetValue(double newValue) {
    GTween::Kill(valueKey(this));
    current = newValue;
}

GTweener& GProgressBar::TweenValue(double newValue, float duration) {
    GTween::Kill(valueKey(this));
    // The tween sits in GTween's list and can outlast the bar, so the callback holds no owning
    // reference. shared_from_this needs a bar that a shared_ptr already owns.
    std::weak_ptr<GProgressBar> weak = std::static_pointer_cast<GProgressBar>(shared_from_this());
    return GTween::To(static_cast<float>(current), static_cast<float>(newValue), duration)
        .SetTarget(valueKey(this))
        .OnUpdate([weak, newValue](GTweener& tween) {
            if (auto bar = weak.lock(); bar && !bar->isDisposed()) {
                // The tween counts in floats; its last step stores the double itself, so 0.1
                // arrives without float rounding.
                bar->current = tween.finished() ? newValue : tween.value();
            }
        });
}

double GProgressBar::percent() const {
    // An empty or reversed range gives 0 instead of a division by zero.
    if (max <= min) {
        return 0;
    }
    return std::clamp((current - min) / (max - min), 0.0, 1.0);
}

} // namespace engine::ui
