#pragma once
// One battle formation: the anchors of its slots for the assisting side, the player's side and
// the enemy, filled by the game's scenes. Entries are weak: a destroyed anchor reads as null.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

#include <vector>

namespace nolt {

class Station final : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Transform>> assistStationList;
    std::vector<engine::Handle<engine::Transform>> friendStationList;
    std::vector<engine::Handle<engine::Transform>> enemeyStationList;
};

} // namespace nolt
