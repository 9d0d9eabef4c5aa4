#pragma once
// One step of a skill's action flow: the phase it belongs to (a Skill_Editor::BaseFlow), its
// delay, the action (a Skill_Editor::SkillAction) and its parameters. Plain data the game reads.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nolt {

struct SkillFlow {
    std::int16_t refFlow = 0;
    std::uint16_t delay = 0;
    std::int16_t action = 0;
    bool isJumpAni = false;
    engine::Handle<engine::Transform> hangPoint;
    std::vector<int> intList;
    std::vector<std::string> strList;
};

} // namespace nolt
