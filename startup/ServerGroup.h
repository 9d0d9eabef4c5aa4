#pragma once
// A group of game servers, for one language or (with an empty language) for every language.
// Servers are shared with the list's current server, so changes to one show in both.

#include "startup/Server.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nolt {

struct ServerGroup {
    std::int32_t id = 0;
    std::string name;
    std::vector<std::shared_ptr<Server>> servers;
    std::string language;
};

} // namespace nolt
