#include "startup/NoltSpecialMarker.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

NoltSpecialMarker& NoltSpecialMarker::Singleton() {
    static std::unique_ptr<NoltSpecialMarker> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltSpecialMarker>();
    return *instance;
}

} // namespace nolt
