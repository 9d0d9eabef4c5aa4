/*
 * Advances a play position in seconds each frame and, once it reaches the clip's length, wraps it
 * or stops.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetPitch(float value) {
    playbackPitch = std::clamp(value, -3.0f, 3.0f);
}

void AudioSource::Play() {
    position = 0;
    playing = clip != nullptr;
}

void AudioSource::Stop() {
    playing = false;
    position = 0;
}

void AudioSource::Update() {
    if (!playing || !clip) {
        return;
    }
    position += Time::unscaledDeltaTime() * std::abs(playbackPitch);
    const float length = clip->length();
    if (position < length) {
        return;
    }
    if (loop && length > 0) {
        // Keeps the overshoot: 2.3 s in a looping 2 s clip becomes 0.3 s.
        position = std::fmod(position, length);
        return;
    }
    Stop();
}

} // namespace engine
