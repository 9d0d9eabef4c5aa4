#include "presentation/SelfRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace nolt {

void SelfRotate::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->Rotate({x * dt, y * dt, z * dt}, engine::Space::Self);
}

} // namespace nolt
