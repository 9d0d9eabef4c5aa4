#pragma once
// The view configuration of one skill, authored in the battle scenes: where the actor stands,
// how it moves, its action flow and hurt frames. A new one carries the authoring tool's default
// flow of ten steps and two hurt frames. Plain data the game reads; no behaviour of its own.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "presentation/FrameHurtInfo.h"
#include "presentation/SkillFlow.h"

#include <cstdint>
#include <vector>

namespace nolt {

class SkillViewConfig final : public engine::Behaviour {
public:
    [[nodiscard]] static std::vector<SkillFlow> DefaultActionFlow();
    [[nodiscard]] static std::vector<FrameHurtInfo> DefaultHurtList();

    std::int16_t skillType = 0;
    std::int16_t standPos = 1;
    engine::Vector2 standOffset;
    engine::Vector3 moveSpeed{10, 10, 2};
    engine::Vector2 moveDelay;
    std::uint16_t skillDelay = 0;
    std::int16_t aniJumpFlow = 1;
    engine::Vector2 aniJumpTime;
    engine::Color hurtColor{1, 1, 1, 1};
    bool autoSort = false;
    std::vector<SkillFlow> actionFlow = DefaultActionFlow();
    std::vector<FrameHurtInfo> hurtList = DefaultHurtList();
};

} // namespace nolt
