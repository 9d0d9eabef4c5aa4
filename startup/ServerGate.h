#pragma once
// A login gate of the server list and the ids of the server groups it serves.

#include <cstdint>
#include <string>
#include <vector>

namespace nolt {

struct ServerGate {
    std::int32_t id = 0;
    std::string ip;
    std::int32_t port = 0;
    std::int32_t random = 0;
    std::vector<std::int32_t> groups;
};

} // namespace nolt
