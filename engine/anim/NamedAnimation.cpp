/*
 * Keeps a table of animation states and moves their times and blend weights on each Update.
 * Playing without a fade sets the weights at once, while playing with one gives the states a
 * target and a speed that Update works off frame by frame. A state whose fade ends at weight 0
 * stops playing but keeps its time.
 */
#include "engine/anim/NamedAnimation.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationState* NamedAnimation::AddState(std::string name, float length) {
    if (auto* existing = GetState(name)) {
        return existing;
    }
    table.push_back(std::make_unique<AnimationState>(std::move(name), length));
    return table.back().get();
}

AnimationState* NamedAnimation::GetState(std::string_view name) const {
    for (const auto& state : table) {
        if (state->name() == name) {
            return state.get();
        }
    }
    return nullptr;
}

AnimationState* NamedAnimation::Play(AnimationState* state) {
    if (!owns(state)) {
        return nullptr;
    }
    for (const auto& other : table) {
        other->playing = false;
        other->currentWeight = 0;
        other->fadeTarget = 0;
        other->fadeSpeed = 0;
    }
    // The time is left alone, so a state played again goes on from where it stood unless the
    // caller sets it.
    state->playing = true;
    state->currentWeight = 1;
    state->fadeTarget = 1;
    return state;
}

AnimationState* NamedAnimation::Play(AnimationState* state, float fadeDuration, FadeMode mode) {
    // Also keeps a zero duration away from the division in fadeTo.
    if (fadeDuration <= 0) {
        return Play(state);
    }
    if (!owns(state)) {
        return nullptr;
    }
    for (const auto& other : table) {
        if (other.get() != state && other->playing) {
            fadeTo(*other, 0, fadeDuration, mode);
        }
    }
    state->playing = true;
    fadeTo(*state, 1, fadeDuration, mode);
    return state;
}

void NamedAnimation::Stop() {
    for (const auto& state : table) {
        state->playing = false;
        state->currentWeight = 0;
        state->fadeTarget = 0;
        state->fadeSpeed = 0;
        state->time = 0;
    }
}

void NamedAnimation::Evaluate() {
    ++evaluations;
    lastEvaluation = Time::frameCount();
}

void NamedAnimation::Update() {
    const float dt = Time::deltaTime();
    for (const auto& state : table) {
        if (!state->playing) {
            continue;
        }
        state->time += dt * state->speed;
        if (state->fadeSpeed > 0) {
            const float step = state->fadeSpeed * dt;
            const float gap = state->fadeTarget - state->currentWeight;
            // A step that would overshoot lands exactly on the target, which the equality test
            // below needs: at 0.9 with target 1 and step 0.2 the weight becomes 1.
            state->currentWeight =
                std::abs(gap) <= step ? state->fadeTarget : state->currentWeight + std::copysign(step, gap);
            if (state->currentWeight == state->fadeTarget) {
                state->fadeSpeed = 0;
                state->playing = state->fadeTarget > 0;
            }
        }
    }
    Evaluate();
}

void NamedAnimation::fadeTo(AnimationState& state, float target, float fadeDuration, FadeMode mode) {
    state.fadeTarget = target;
    const float distance = std::abs(target - state.currentWeight);
    // From weight 0.5 to 1 with a duration of 2 seconds, FixedSpeed moves 0.5 per second and
    // arrives after 1 second; FixedDuration moves 0.25 and takes the full 2.
    state.fadeSpeed = mode == FadeMode::FixedSpeed ? 1 / fadeDuration : distance / fadeDuration;
    if (distance == 0) {
        state.fadeSpeed = 0;
        state.playing = target > 0;
    }
}

bool NamedAnimation::owns(const AnimationState* state) const {
    return state && std::any_of(table.begin(), table.end(), [state](const auto& s) { return s.get() == state; });
}

} // namespace engine
