/*
 * Adds up frame time into two offsets and writes them to one material slot of the renderer.
 * Because each frame adds only its own step, a speed changed at run time alters the motion from
 * there on without a jump.
 */
#include "presentation/UVScroller.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureTiling.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* c = object.AddComponent<UVScroller>();
    const engine::ComponentFields read("UVScroller", fields);
    read.Read("targetMaterialSlot", c->targetMaterialSlot);
    read.Read("speedX", c->speedX);
    read.Read("speedY", c->speedY);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("UVScroller", build), true);
} // namespace

void UVScroller::Update() {
    const float dt = engine::Time::deltaTime();
    // Accumulates before the checks below, so the offsets keep advancing while no slot can be
    // written. A 0.02 s frame at speed 0.5 adds 0.01.
    timeWentY += dt * speedY;
    timeWentX += dt * speedX;
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer || targetMaterialSlot < 0) {
        return;
    }
    const auto& slots = renderer->materials();
    // Negative slots were turned away above, so this upper bound completes the range check before
    // the indexing; an empty slot is skipped too.
    if (targetMaterialSlot >= static_cast<int>(slots.size()) || !slots[targetMaterialSlot]) {
        return;
    }
    engine::TextureTiling::SetTextureOffset(*slots[targetMaterialSlot], engine::TextureTiling::kMainTexture,
                                            {timeWentX, timeWentY});
}

} // namespace nolt
