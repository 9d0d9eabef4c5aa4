#pragma once
// The state a game server is listed with.

#include <cstdint>

namespace nolt {

enum class ServerState : std::int32_t {
    Hide = 0,
    Bomb = 1,
    Fluency = 2,
    Maintain = 3,
    Busy = 4,
};

} // namespace nolt
