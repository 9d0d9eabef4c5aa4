/*
 * Creates the driver component on a persistent object when none is alive, and runs the UI's share
 * of each frame from it.
 */
#include "engine/ui/StageEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Time.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTween.h"

namespace engine::ui {

namespace {
struct State {
    Handle<StageEngine> driver;
};

Handle<StageEngine>& stage() {
    return ResetState<State>().driver;
}
} // namespace

void StageEngine::Ensure() {
    if (stage()) {
        return;
    }
    auto* host = GameObject::Create(kObjectName);
    GameObject::DontDestroyOnLoad(host);
    stage() = host->AddComponent<StageEngine>();
}

void StageEngine::LateUpdate() {
    // The root takes the screen size first, so tween callbacks run in this frame see the current
    // layout size.
    GRoot::inst().ApplyContentScaleFactor();
    GTween::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

} // namespace engine::ui
