#include "engine/ui/StageEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTween.h"

namespace engine::ui {

namespace {
Handle<StageEngine>& stage() {
    static Handle<StageEngine> driver;
    static const bool registered = (World::OnReset(&driver, [] { driver.reset(); }), true);
    (void)registered;
    return driver;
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
    GRoot::inst().ApplyContentScaleFactor();
    GTween::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

} // namespace engine::ui
