#include "presentation/Delay.h"

#include "engine/core/DelayedCalls.h"
#include "engine/render/ParticleSystem.h"

namespace nolt {

void Delay::Start() {
    if (!target) {
        target = gameObject();
    }
    target->SetActive(false);
    engine::DelayedCalls::Invoke(
        *this, [this] { DelayFunc(); }, delayTime);
}

void Delay::DelayFunc() {
    auto* go = target.get();
    if (!go) {
        return;
    }
    go->SetActive(true);
    if (auto* particles = go->GetComponent<engine::ParticleSystem>(); particles && mIsPause) {
        particles->Pause();
    }
}

} // namespace nolt
