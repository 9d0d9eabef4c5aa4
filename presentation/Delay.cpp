/*
 * Hides the target at Start and shows it again from a delayed call. The flag mIsPause is read when
 * the delay ends, so SetIsPause still counts during the wait.
 */
#include "presentation/Delay.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/DelayedCalls.h"
#include "engine/render/ParticleSystem.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* c = object.AddComponent<Delay>();
    const engine::ComponentFields read("Delay", fields);
    read.Read("delayTime", c->delayTime);
    read.Read("mIsPause", c->mIsPause);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("Delay", build), true);
} // namespace

void Delay::Start() {
    if (!target) {
        target = gameObject();
    }
    target->SetActive(false);
    engine::DelayedCalls::Invoke(
        *this, [this] { DelayFunc(); }, delayTime);
}

void Delay::DelayFunc() {
    // The target can be another object, so it may be gone by now.
    auto* go = target.get();
    if (!go) {
        return;
    }
    go->SetActive(true);
    // Pausing follows activation, so a system that starts playing as its object turns on is still
    // held.
    if (auto* particles = go->GetComponent<engine::ParticleSystem>(); particles && mIsPause) {
        particles->Pause();
    }
}

} // namespace nolt
