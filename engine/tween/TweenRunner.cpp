#include "engine/tween/TweenRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct State {
    Handle<TweenRunner> runner;
};

Handle<TweenRunner>& runner() {
    return ResetState<State>().runner;
}
} // namespace

void TweenRunner::Add(std::shared_ptr<Tweener> tween) {
    if (!runner()) {
        auto* host = GameObject::Create(kObjectName);
        GameObject::DontDestroyOnLoad(host);
        runner() = host->AddComponent<TweenRunner>();
    }
    runner()->tweens.push_back(std::move(tween));
}

int TweenRunner::runningCount() {
    return runner() ? static_cast<int>(runner()->tweens.size()) : 0;
}

void TweenRunner::Update() {
    // A completion may start another tween: step a copy, keep what still runs and what came.
    const auto stepping = tweens;
    for (const auto& tween : stepping) {
        tween->Step(Time::deltaTime());
    }
    std::erase_if(tweens, [](const auto& tween) { return !tween->IsActive(); });
}

} // namespace engine
