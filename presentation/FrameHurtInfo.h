#pragma once
// One hurt frame of a skill view: when it hits, its effect and sound, and the hurt kind (a
// Skill_Editor::HurtType). Plain data the game reads.

#include <cstdint>
#include <string>

namespace nolt {

struct FrameHurtInfo {
    std::uint16_t delay = 0;
    std::string hitVFX;
    std::string hitSnd;
    bool vfxUsePointPosOnly = false;
    std::int16_t hurtType = 0;
};

} // namespace nolt
