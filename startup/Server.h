#pragma once
// One game server of the server list. `state` holds a ServerState value (the list may carry
// others); `random` is its weight in the random pick, never drawn when 0 or below.

#include <cstdint>
#include <string>

namespace nolt {

struct Server {
    std::int32_t id = 0;
    std::string name;
    std::string ip;
    std::int32_t port = 0;
    std::int32_t state = 0;
    std::int32_t random = 0;
    std::int32_t isShow = 0;
    std::int32_t groupId = 0;
};

} // namespace nolt
