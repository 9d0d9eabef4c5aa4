#pragma once
// An animation player with a table of states by name. Play switches to a state at once (every
// other state stops); Play with a fade blends it in over the duration while the others fade out
// and stop at weight 0. Each Update while enabled advances the playing states by their speed in
// game time, moves the weights and evaluates the pose; Evaluate shows the pose at once, in this
// frame. The headless engine records evaluations in place of a pose. Main thread only.

#include "engine/anim/AnimationState.h"
#include "engine/anim/FadeMode.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NamedAnimation final : public Behaviour {
public:
    // A state for a clip of that length; the existing state when the name is taken.
    AnimationState* AddState(std::string name, float length);
    // Null when the table has no state of that name.
    [[nodiscard]] AnimationState* GetState(std::string_view name) const;
    [[nodiscard]] const std::vector<std::unique_ptr<AnimationState>>& states() const { return table; }

    AnimationState* Play(AnimationState* state);
    AnimationState* Play(AnimationState* state, float fadeDuration, FadeMode mode);
    // Stops every state: not playing, weight 0, time 0.
    void Stop();
    void Evaluate();

    [[nodiscard]] int evaluationCount() const { return evaluations; }
    [[nodiscard]] int lastEvaluatedFrame() const { return lastEvaluation; }

    void Update() override;

private:
    static void fadeTo(AnimationState& state, float target, float fadeDuration, FadeMode mode);
    [[nodiscard]] bool owns(const AnimationState* state) const;

    std::vector<std::unique_ptr<AnimationState>> table;
    int evaluations = 0;
    int lastEvaluation = -1;
};

} // namespace engine
