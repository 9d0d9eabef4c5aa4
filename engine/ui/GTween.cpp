/*
 * Keeps the tweens in one list and steps them once per frame. Ending a tween only marks it; Update
 * removes it at the start of the next frame, so the list never shrinks while callbacks run.
 */
#include "engine/ui/GTween.h"

#include "engine/core/ResetSingleton.h"
#include "engine/ui/StageEngine.h"

#include <algorithm>

namespace engine::ui {

namespace {
struct State {
    std::vector<std::unique_ptr<GTweener>> running;
};
} // namespace

std::vector<std::unique_ptr<GTweener>>& GTween::tweens() {
    return ResetState<State>().running;
}

GTweener& GTween::To(float start, float end, float duration) {
    StageEngine::Ensure();
    return *tweens().emplace_back(std::make_unique<GTweener>(start, end, duration));
}

bool GTween::IsTweening(const void* target) {
    // Ended tweens stay in the list until the next Update, so they have to be left out here.
    return std::any_of(tweens().begin(), tweens().end(),
                       [target](const auto& tween) { return !tween->finished() && tween->getTarget() == target; });
}

void GTween::Kill(const void* target, bool complete) {
    // By index: completion callbacks may start new tweens.
    for (std::size_t i = 0; i < tweens().size(); ++i) {
        if (tweens()[i]->getTarget() == target) {
            tweens()[i]->Kill(complete);
        }
    }
}

int GTween::runningCount() {
    return static_cast<int>(
        std::count_if(tweens().begin(), tweens().end(), [](const auto& tween) { return !tween->finished(); }));
}

void GTween::Update(float dt, float unscaledDt) {
    auto& list = tweens();
    std::erase_if(list, [](const auto& tween) { return tween->finished(); });
    // Callbacks may append tweens; the count taken beforehand leaves those for the next frame.
    // Growth of the vector moves the owning pointers, not the tweens, so the reference below stays
    // valid.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& tween = *list[i];
        tween.Step(tween.ignoresTimeScale() ? unscaledDt : dt);
    }
}

} // namespace engine::ui
