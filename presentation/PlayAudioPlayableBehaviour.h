#pragma once
// While the game runs: at clip start loads audioResName (bundle and clip of that name) and plays
// it on a new object "playable_snd", pitched to the time scale through the shared mixer group,
// and schedules its stop after the clip's length + 0.1 s of real time. Stopping returns the
// reference and destroys the object; at pause it stops when stopOnTLEnd, and always when the
// load gave no clip. Each start owns its delayed stop, and a start while a sound is held stops
// that one first. Nothing plays under review on a "yvra" channel, with SoundEnable off, or for a
// "voc_" line above time scale 2.2. A fresh world resets SoundEnable and amg. Main thread only.

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <memory>
#include <string>

namespace nolt {

class PlayAudioPlayableBehaviour final : public engine::PlayableBehaviour {
public:
    static bool& SoundEnable();
    static std::shared_ptr<engine::AudioMixerGroup>& amg();

    bool timeScale = true;
    bool stopOnTLEnd = true;
    bool loop = false;
    std::string audioResName;
    bool loaded = false;
    engine::Handle<engine::GameObject> sndObj;

    void stopSnd();
    // Pitches the source to scale and sets the mixer's "ShifterPitch" to match; nothing at a
    // scale of exactly 1, at 0 or below, without a source, or without the mixer group.
    static void SetAudioMixer(engine::AudioSource* source, float scale);

    void OnBehaviourPlay() override;
    void OnBehaviourPause() override;

private:
    [[nodiscard]] bool muted() const;
    void scheduleStop(float delay);

    // Counts the starts, so that a delayed stop ends only the sound of its own start.
    int playNumber = 0;
};

} // namespace nolt
