#include "engine/assets/Caching.h"

#include "engine/core/World.h"

namespace engine {

namespace {
int& clears() {
    static int count = 0;
    static const bool registered = (World::OnReset(&count, [] { count = 0; }), true);
    (void)registered;
    return count;
}
} // namespace

bool Caching::ClearCache() {
    ++clears();
    return true;
}

int Caching::clearCount() {
    return clears();
}

} // namespace engine
