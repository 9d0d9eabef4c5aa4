#pragma once
// Plays an audio clip on its game object: looping or once, at a pitch in -3..3 (the rate of
// playback, so a clip at pitch 2 ends in half its length), routed to an output mixer group (null:
// straight to the listener). The headless engine plays nothing; the play position advances in
// real time (unscaled) times |pitch| while the source is enabled. Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {

class AudioSource final : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    [[nodiscard]] float pitch() const { return playbackPitch; }
    // Clamped to -3..3.
    void SetPitch(float value);

    // From the start; nothing without a clip.
    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing; }
    // Seconds into the clip.
    [[nodiscard]] float time() const { return position; }

    void Update() override;

private:
    float playbackPitch = 1;
    bool playing = false;
    float position = 0;
};

} // namespace engine
