#pragma once
// One running tween of a float from a start value to an end value over a duration, after an
// optional delay, linear in time. The frame loop steps it through GTween; the last step lands
// exactly on the end value and then runs the completion callback. A reference to a tweener is
// valid until the frame after it completed or was killed. Main thread only.

#include <functional>

namespace engine::ui {

class GTweener {
public:
    using Callback = std::function<void(GTweener&)>;

    GTweener(float start, float end, float duration) : startValue(start), endValue(end), duration(duration) {}

    // Identity for GTween::Kill and IsTweening; usually the widget the tween moves.
    GTweener& SetTarget(const void* newTarget) {
        target = newTarget;
        return *this;
    }
    GTweener& SetDelay(float seconds) {
        delay = seconds;
        return *this;
    }
    GTweener& SetIgnoreEngineTimeScale(bool value) {
        ignoreTimeScale = value;
        return *this;
    }
    GTweener& OnUpdate(Callback callback) {
        onUpdate = std::move(callback);
        return *this;
    }
    GTweener& OnComplete(Callback callback) {
        onComplete = std::move(callback);
        return *this;
    }

    [[nodiscard]] const void* getTarget() const { return target; }
    [[nodiscard]] float value() const { return current; }
    [[nodiscard]] float getEndValue() const { return endValue; }
    [[nodiscard]] bool finished() const { return ended; }
    [[nodiscard]] bool ignoresTimeScale() const { return ignoreTimeScale; }

    // Stops the tween; with complete, it first jumps to the end value and runs both callbacks.
    void Kill(bool complete = false);

    // One frame of dt seconds.
    void Step(float dt);

private:
    void apply(float newValue);

    float startValue;
    float endValue;
    float duration;
    float delay = 0;
    float elapsed = 0;
    float current = startValue;
    const void* target = nullptr;
    bool ignoreTimeScale = false;
    bool ended = false;
    Callback onUpdate;
    Callback onComplete;
};

} // namespace engine::ui
