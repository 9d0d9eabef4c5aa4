/*
 * Drives a timeline's clips from a clock that advances with each Update. The graph owns the
 * behaviours, and the clip list holds plain pointers to them with their time ranges, so both are
 * built and dropped together. Play, Resume, RebuildGraph and Update all end in evaluate, which
 * compares the list with the current time. Callbacks may call back into the director, so state is
 * changed before a clip is told.
 */
#include "engine/timeline/PlayableDirector.h"

#include "engine/core/Time.h"

namespace engine {

void PlayableDirector::Play() {
    if (!playableAsset) {
        return;
    }
    // A graph kept by Pause is reused and goes on from the held time; after Stop a new one is
    // built and starts at 0.
    if (!graph) {
        buildGraph();
    }
    // Must be set before evaluate, whose loops do nothing in any other state.
    playState = PlayState::Playing;
    evaluate();
}

void PlayableDirector::Pause() {
    if (playState != PlayState::Playing) {
        return;
    }
    playState = PlayState::Paused;
    for (auto& clip : clips) {
        if (clip.playing) {
            pauseClip(clip);
        }
    }
}

void PlayableDirector::Resume() {
    if (!graph || playState == PlayState::Playing) {
        return;
    }
    playState = PlayState::Playing;
    // Pause marked its clips as not playing, so those whose range holds the time get
    // OnBehaviourPlay again.
    evaluate();
}

void PlayableDirector::Stop() {
    teardown();
    currentTime = 0;
}

void PlayableDirector::RebuildGraph() {
    // Read first, because teardown sets the state to Paused. A director that was not playing gets
    // its new graph, but no clip starts until Play or Resume.
    const bool wasPlaying = playState == PlayState::Playing;
    teardown();
    if (!playableAsset) {
        return;
    }
    buildGraph();
    if (wasPlaying) {
        playState = PlayState::Playing;
        evaluate();
    }
}

void PlayableDirector::SetReferenceValue(std::string_view id, Object* value) {
    // A null value still binds the name, so an ExposedReference resolves to null rather than to
    // its default.
    bindings.insert_or_assign(std::string(id), Handle<Object>(value));
}

void PlayableDirector::ClearReferenceValue(std::string_view id) {
    if (const auto it = bindings.find(id); it != bindings.end()) {
        bindings.erase(it);
    }
}

Object* PlayableDirector::GetReferenceValue(std::string_view id, bool& idValid) const {
    const auto it = bindings.find(id);
    idValid = it != bindings.end();
    return idValid ? it->second.get() : nullptr;
}

void PlayableDirector::Update() {
    if (playState != PlayState::Playing) {
        return;
    }
    currentTime += Time::deltaTime();
    evaluate();
}

void PlayableDirector::OnDisable() {
    // The time is kept, unlike in Stop, so a later Play builds a new graph at the point reached.
    teardown();
}

void PlayableDirector::OnDestroy() {
    teardown();
}

void PlayableDirector::buildGraph() {
    graph = std::make_unique<PlayableGraph>(this);
    for (const auto& track : playableAsset->tracks) {
        for (const auto& clip : track.clips) {
            if (!clip.asset) {
                continue;
            }
            if (auto* behaviour = clip.asset->CreatePlayable(*graph, gameObject())) {
                clips.push_back({clip.start, clip.end(), behaviour});
            }
        }
    }
    // Starts come after the whole graph is built, so OnGraphStart can rely on the other clips'
    // behaviours existing.
    for (const auto& clip : clips) {
        clip.behaviour->OnGraphStart();
    }
}

void PlayableDirector::teardown() {
    playState = PlayState::Paused;
    if (!graph) {
        return;
    }
    // Every clip hears its pause, also one that never began.
    const auto ending = std::move(clips);
    // The list is emptied before any callback runs, which ends the index loops of an evaluate that
    // is still under way.
    clips.clear();
    for (const auto& clip : ending) {
        clip.behaviour->OnBehaviourPause();
    }
    for (const auto& clip : ending) {
        clip.behaviour->OnGraphStop();
    }
    // Last, because the graph owns the behaviours that the loops above call.
    graph.reset();
}

void PlayableDirector::evaluate() {
    // Every clip that left its range pauses before any that entered starts, whatever the order of
    // tracks and clips: a clip that begins as another ends then sees the state that one gave back.
    // A clip's own step may stop the director, which empties the list: index, never hold on.
    for (std::size_t i = 0; i < clips.size() && playState == PlayState::Playing; ++i) {
        if (clips[i].playing && !holdsCurrentTime(clips[i])) {
            pauseClip(clips[i]);
        }
    }
    for (std::size_t i = 0; i < clips.size() && playState == PlayState::Playing; ++i) {
        if (!clips[i].playing && holdsCurrentTime(clips[i])) {
            clips[i].playing = true;
            clips[i].behaviour->OnBehaviourPlay();
        }
    }
    // Checked again because a clip may have paused or stopped the director above. With a duration
    // of 4 and a clip [2, 4), time 4.1 pauses the clip in the first loop and Stop pauses it once
    // more, so behaviours must accept repeated pauses.
    if (playState == PlayState::Playing && currentTime >= playableAsset->duration()) {
        Stop();
    }
}

bool PlayableDirector::holdsCurrentTime(const ClipInstance& clip) const {
    // The end is exclusive: at time 2, clip [0, 2) is over and clip [2, 4) begins, so adjoining
    // clips never overlap.
    return currentTime >= clip.start && currentTime < clip.end;
}

void PlayableDirector::pauseClip(ClipInstance& clip) {
    // Cleared before the call, and the clip is not touched after it, since the callback may empty
    // the list that holds it.
    clip.playing = false;
    clip.behaviour->OnBehaviourPause();
}

} // namespace engine
