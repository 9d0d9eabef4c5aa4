#pragma once
// One named state of a NamedAnimation: its clip's length, the playback speed (negative plays
// backwards), the time, and the weight it blends with. Owned by its component. Main thread only.

#include <cmath>
#include <limits>
#include <string>

namespace engine {

class AnimationState {
public:
    AnimationState(std::string stateName, float clipLength) : stateName(std::move(stateName)), clipLength(clipLength) {}

    [[nodiscard]] const std::string& name() const { return stateName; }
    // Seconds of the clip.
    [[nodiscard]] float length() const { return clipLength; }
    // Seconds a full play takes at the current speed; infinite at speed 0.
    [[nodiscard]] float duration() const {
        return speed == 0 ? std::numeric_limits<float>::infinity() : clipLength / std::abs(speed);
    }

    float speed = 1;
    float time = 0;
    [[nodiscard]] float normalizedTime() const { return clipLength > 0 ? time / clipLength : 0; }
    void SetNormalizedTime(float value) { time = value * clipLength; }

    [[nodiscard]] bool isPlaying() const { return playing; }
    // A state that stops playing holds its time and weight, so its pose stays.
    void SetPlaying(bool value) { playing = value; }
    [[nodiscard]] float weight() const { return currentWeight; }
    [[nodiscard]] float targetWeight() const { return fadeTarget; }

private:
    friend class NamedAnimation;

    std::string stateName;
    float clipLength;
    bool playing = false;
    float currentWeight = 0;
    float fadeTarget = 0;
    // Weight per second towards the target; 0 when not fading.
    float fadeSpeed = 0;
};

} // namespace engine
