#pragma once
// The sample game module's entry type. The launcher calls Initialize with its scene object and
// the debug flag once the start-up sequence has ended; from then on the module drives the game.

#include "engine/core/GameObject.h"

namespace sample {

class GameManager {
public:
    static void Initialize(engine::GameObject* launcher, bool debug);
};

} // namespace sample
