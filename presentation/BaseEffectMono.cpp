/*
 * Runs an effect's life as a chain of delayed calls. Start either hides the object and waits for
 * SpawnDelay or goes straight on; once the object shows, the recycle timer begins, and its end
 * destroys the object.
 */
#include "presentation/BaseEffectMono.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/DelayedCalls.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* c = object.AddComponent<BaseEffectMono>();
    const engine::ComponentFields read("BaseEffectMono", fields);
    read.Read("RecycleDelay", c->RecycleDelay);
    read.Read("RecycleToPool", c->RecycleToPool);
    read.Read("SpawnDelay", c->SpawnDelay);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("BaseEffectMono", build), true);
} // namespace

void BaseEffectMono::Start() {
    if (SpawnDelay > 0) {
        gameObject()->SetActive(false);
        // The object was switched off just above, so this call has to fire on an inactive object.
        engine::DelayedCalls::Invoke(
            *this, [this] { spawnDelayFun(); }, SpawnDelay);
        return;
    }
    scheduleRecycle();
}

void BaseEffectMono::spawnDelayFun() {
    gameObject()->SetActive(true);
    scheduleRecycle();
}

void BaseEffectMono::scheduleRecycle() {
    // Only exactly -1 skips the timer. With SpawnDelay 2 and RecycleDelay 3 the object goes 5
    // seconds after Start.
    if (RecycleDelay != kNever) {
        engine::DelayedCalls::Invoke(
            *this, [this] { recycleSelf(); }, RecycleDelay);
    }
}

void BaseEffectMono::recycleSelf() {
    engine::Object::Destroy(gameObject());
}

void BaseEffectMono::DealLevel(int /*level*/) {}

} // namespace nolt
