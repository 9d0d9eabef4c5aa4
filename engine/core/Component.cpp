/*
 * Drives the lifecycle callbacks of a component from the flags awoken, started and enabledState.
 * Each flag changes before its callback runs, so a callback that re-enters these methods does not
 * fire a second time.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

Transform* Component::transform() const {
    return owner ? owner->transform() : nullptr;
}

void Component::refreshEnabledState() {
    if (IsDestroyed() || !owner) {
        return;
    }
    const bool active = owner->activeInHierarchy();
    if (active && !awoken) {
        awoken = true;
        Engine::Instance().RunGuarded("Awake", [this] { Awake(); });
    }
    // IsEnabled is read after Awake, so a component that disables itself there gets no OnEnable.
    const bool wanted = active && IsEnabled() && !owner->destroying;
    if (wanted != enabledState) {
        enabledState = wanted;
        if (wanted) {
            Engine::Instance().RunGuarded("OnEnable", [this] { OnEnable(); });
        } else {
            Engine::Instance().RunGuarded("OnDisable", [this] { OnDisable(); });
        }
    }
    // Runs even if enabledState did not change, so a disabled behaviour on an inactive object
    // stops its routines too.
    if (!active) {
        onDeactivated();
    }
}

void Component::runStartIfPending() {
    if (started || !enabledState) {
        return;
    }
    started = true;
    Engine::Instance().RunGuarded("Start", [this] { Start(); });
}

void Component::runDestroyCallbacks() {
    if (enabledState) {
        enabledState = false;
        Engine::Instance().RunGuarded("OnDisable", [this] { OnDisable(); });
    }
    onDeactivated();
    if (awoken) {
        Engine::Instance().RunGuarded("OnDestroy", [this] { OnDestroy(); });
    }
    markDestroyed();
}

void Component::destroyObject() {
    // A transform is not destroyed alone; the request goes to its game object.
    if (dynamic_cast<Transform*>(this)) {
        Object::Destroy(owner);
        return;
    }
    runDestroyCallbacks();
}

} // namespace engine
