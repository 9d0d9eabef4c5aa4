#pragma once
// A bar that shows value between min and max. Setting the value stops a running value tween;
// TweenValue moves it there over a duration. Main thread only.

#include "engine/ui/GComponent.h"

namespace engine::ui {

class GTweener;

class GProgressBar final : public GComponent {
public:
    [[nodiscard]] double value() const { return current; }
    void SetValue(double newValue);
    // From the current value to newValue over duration seconds.
    GTweener& TweenValue(double newValue, float duration);
    // The filled fraction, 0 to 1.
    [[nodiscard]] double percent() const;

    double min = 0;
    double max = 100;

private:
    double current = 0;
};

} // namespace engine::ui
