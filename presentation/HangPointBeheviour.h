#pragma once
// A character's attachment points: its health bar, where it is hit, and one more. Plain data.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace nolt {

class HangPointBeheviour final : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> hpPos;
    engine::Handle<engine::Transform> hitPos;
    engine::Handle<engine::Transform> other;
};

} // namespace nolt
