#include "presentation/BaseEffectMono.h"

#include "engine/core/DelayedCalls.h"

namespace nolt {

void BaseEffectMono::Start() {
    if (SpawnDelay > 0) {
        gameObject()->SetActive(false);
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
