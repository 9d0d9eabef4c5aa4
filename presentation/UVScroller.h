#pragma once
// Scrolls the main texture of one material slot of its renderer by accumulated frame time times
// the speeds; the accumulators never wrap. A missing renderer or slot is skipped. Main thread only.

#include "engine/core/Behaviour.h"

namespace nolt {

class UVScroller : public engine::Behaviour {
public:
    int targetMaterialSlot = 0;
    float speedX = 0.5f;
    float speedY = 0.5f;
    float timeWentX = 0;
    float timeWentY = 0;

    void Update() override;
};

} // namespace nolt
