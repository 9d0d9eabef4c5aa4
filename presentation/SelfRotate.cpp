/*
 * Scales the three rates by the frame time, so the turning speed does not depend on the frame
 * rate; the builder registered here fills the rates from authored component fields.
 */
#include "presentation/SelfRotate.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* c = object.AddComponent<SelfRotate>();
    const engine::ComponentFields read("SelfRotate", fields);
    read.Read("x", c->x);
    read.Read("y", c->y);
    read.Read("z", c->z);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("SelfRotate", build), true);
} // namespace

void SelfRotate::Update() {
    const float dt = engine::Time::deltaTime();
    // With y = 90 and a frame of 0.02 s this adds 1.8 degrees.
    transform()->Rotate({x * dt, y * dt, z * dt}, engine::Space::Self);
}

} // namespace nolt
