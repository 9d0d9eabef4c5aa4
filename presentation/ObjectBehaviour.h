#pragma once
// A named table of objects for the game's scripts. Entries are weak: a destroyed object reads as
// null. Plain data.

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

namespace nolt {

class ObjectBehaviour final : public engine::Behaviour {
public:
    struct ObjectInfo {
        std::string key;
        engine::Handle<engine::Object> obj;
    };

    std::vector<ObjectInfo> Objs;
};

} // namespace nolt
