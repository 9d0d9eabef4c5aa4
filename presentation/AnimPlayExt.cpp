/*
 * Finds a state by name, starts it on the component and then sets where it stands. Both fades go
 * through play and differ in speed and start time, while Freeze starts the state itself and stops
 * it at once.
 */
#include "presentation/AnimPlayExt.h"

#include "foundation/Debuger.h"

#include <string>

namespace nolt {

// Reads ani without a null test, so callers check it first.
engine::AnimationState* AnimPlayExt::findState(engine::NamedAnimation* ani, std::string_view aniName) {
    auto* state = ani->GetState(aniName);
    if (!state) {
        Debuger::Err(ani->gameObject()->name() + "找不到动作:" + std::string(aniName));
    }
    return state;
}

engine::AnimationState* AnimPlayExt::play(engine::NamedAnimation* ani, std::string_view aniName, float fadeTime,
                                          engine::FadeMode fadeMode, float speed, float time) {
    if (!ani) {
        return nullptr;
    }
    auto* state = findState(ani, aniName);
    if (!state) {
        return nullptr;
    }
    state->speed = speed;
    if (fadeTime > 0) {
        ani->Play(state, fadeTime, fadeMode);
    } else {
        ani->Play(state);
    }
    // Set after Play, so that this start time stands over whatever Play leaves there.
    state->time = time;
    return state;
}

float AnimPlayExt::CrossFade(engine::NamedAnimation* ani, std::string_view aniName, float fadeTime,
                             engine::FadeMode fadeMode) {
    auto* state = play(ani, aniName, fadeTime, fadeMode, 1, 0);
    if (!state) {
        return 0;
    }
    // A fade of 0.005 still takes the fading Play above and is also evaluated now; one of 0.01 is
    // not.
    if (fadeTime < 0.01f) {
        ani->Evaluate();
    }
    return state->duration();
}

float AnimPlayExt::CrossBack(engine::NamedAnimation* ani, std::string_view aniName, float fadeTime,
                             engine::FadeMode fadeMode) {
    // At speed -1 from time 1 the state is back at 0 after one second, however long it is.
    auto* state = play(ani, aniName, fadeTime, fadeMode, -1, 1);
    return state ? state->duration() : 0;
}

void AnimPlayExt::Freeze(engine::NamedAnimation* ani, std::string_view aniName, float normalizedTime) {
    if (!ani) {
        return;
    }
    auto* state = findState(ani, aniName);
    if (!state) {
        return;
    }
    // Played first to make this the state shown; the time and the stop follow, so that starting it
    // cannot override them.
    ani->Play(state);
    state->SetNormalizedTime(normalizedTime);
    state->SetPlaying(false);
}

void AnimPlayExt::TogglePause(engine::NamedAnimation* ani, bool pause) {
    if (ani) {
        ani->SetEnabled(!pause);
    }
}

} // namespace nolt
