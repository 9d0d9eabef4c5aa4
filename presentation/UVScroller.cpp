#include "presentation/UVScroller.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureTiling.h"

namespace nolt {

void UVScroller::Update() {
    const float dt = engine::Time::deltaTime();
    timeWentY += dt * speedY;
    timeWentX += dt * speedX;
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer || targetMaterialSlot < 0) {
        return;
    }
    const auto& slots = renderer->materials();
    if (targetMaterialSlot >= static_cast<int>(slots.size()) || !slots[targetMaterialSlot]) {
        return;
    }
    engine::TextureTiling::SetTextureOffset(*slots[targetMaterialSlot], engine::TextureTiling::kMainTexture,
                                            {timeWentX, timeWentY});
}

} // namespace nolt
