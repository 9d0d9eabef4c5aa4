// Planted for the reset check's own test: a hand-written reset hook.
#include "engine/core/World.h"

namespace nolt {

namespace {
int plantedTotal = 0;
const bool registered = (engine::World::OnReset(&plantedTotal, [] { plantedTotal = 0; }), true);
} // namespace

} // namespace nolt
