/*
 * Ties one resource reference to one sound object: a start that is not muted takes the reference,
 * stopSnd gives it back, and loaded records that it is still owed. stopSnd can be reached from a
 * new start, a pause or the delayed call, so it acts once per load. The sound switch and the mixer
 * group are shared by all behaviours through State.
 */
#include "presentation/PlayAudioPlayableBehaviour.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "foundation/Debuger.h"
#include "foundation/NoltCoroutineManager.h"
#include "resources/BibResources.h"
#include "resources/NoltResManager.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltVersionConfig.h"

#include <algorithm>

namespace nolt {

namespace {
struct State {
    bool SoundEnable = true;
    std::shared_ptr<engine::AudioMixerGroup> amg;
};
} // namespace

bool& PlayAudioPlayableBehaviour::SoundEnable() {
    return engine::ResetState<State>().SoundEnable;
}

std::shared_ptr<engine::AudioMixerGroup>& PlayAudioPlayableBehaviour::amg() {
    return engine::ResetState<State>().amg;
}

bool PlayAudioPlayableBehaviour::muted() const {
    if (NoltChannelManager::ChannelName().starts_with("yvra") && NoltVersionConfig::IsUnderMark()) {
        return true;
    }
    if (!engine::Application::isPlaying() || !SoundEnable()) {
        return true;
    }
    // Voice lines are dropped at high speed.
    return engine::Time::timeScale() > 2.2f && audioResName.starts_with("voc_");
}

void PlayAudioPlayableBehaviour::OnBehaviourPlay() {
    // Kept ahead of muted(), which reads the channel name.
    NoltChannelManager::Init();
    if (muted()) {
        return;
    }
    stopSnd();
    // Set before the result of the load is known, because stopSnd must give the reference back
    // even when no clip came.
    loaded = true;
    // Outdates earlier delayed stops: one that captured 1 now finds 2 and leaves the new sound
    // alone.
    ++playNumber;
    const auto clip = NoltResManager::Singleton().LoadObjSync<engine::AudioClip>(audioResName, audioResName);
    if (!clip) {
        return;
    }
    auto* object = engine::GameObject::Create("playable_snd");
    auto* source = object->AddComponent<engine::AudioSource>();
    sndObj = object;
    source->clip = clip;
    source->loop = loop;
    if (timeScale) {
        SetAudioMixer(source, engine::Time::timeScale());
    }
    source->Play();
    scheduleStop(clip->length() + 0.1f);
}

void PlayAudioPlayableBehaviour::OnBehaviourPause() {
    if (!engine::Application::isPlaying()) {
        return;
    }
    // A load that gave no clip has no delayed stop to give its reference back.
    if (stopOnTLEnd || (loaded && !sndObj)) {
        stopSnd();
    }
}

void PlayAudioPlayableBehaviour::stopSnd() {
    if (!loaded) {
        return;
    }
    // Cleared first, so a second call ends at the guard above and the reference is not returned
    // twice.
    loaded = false;
    NoltResManager::Singleton().ReturnObj(audioResName);
    engine::Object::Destroy(sndObj.get());
    sndObj.reset();
}

void PlayAudioPlayableBehaviour::scheduleStop(float delay) {
    auto* tasks = NoltCoroutineManager::Singleton();
    if (!tasks) {
        return;
    }
    // The stop keeps this behaviour alive past its graph, so a sound outliving its timeline
    // still gives its reference back.
    auto self = std::static_pointer_cast<PlayAudioPlayableBehaviour>(shared_from_this());
    tasks->realTimeDelayCall(delay, [self, number = playNumber] {
        if (self->playNumber == number) {
            self->stopSnd();
        }
    });
}

void PlayAudioPlayableBehaviour::SetAudioMixer(engine::AudioSource* source, float scale) {
    if (scale == 1 || scale <= 0 || !source) {
        return;
    }
    // A reference into the shared state: the first successful load is kept for later sounds, while
    // a failed one is tried again next time.
    auto& group = amg();
    if (!group) {
        group = BibResources::Load<engine::AudioMixerGroup>("AudioMixerGroup");
    }
    if (!group) {
        Debuger::Err("Resources路径下找不到：AudioMixerGroup");
        return;
    }
    source->SetPitch(scale);
    // Read back from the source, so the mixer follows the pitch actually in force. It gets the
    // inverse, held to 0.5 to 2: a pitch of 1.25 gives 0.8, and 4 gives 0.5 instead of 0.25.
    const float pitch = source->pitch();
    if (auto* mixer = group->audioMixer()) {
        (void)mixer->SetFloat("ShifterPitch", std::clamp(1 / pitch, 0.5f, 2.0f));
    }
    source->outputAudioMixerGroup = group;
}

} // namespace nolt
