#include "startup/NoltApplicationUpdater.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

NoltApplicationUpdater& NoltApplicationUpdater::Singleton() {
    static std::unique_ptr<NoltApplicationUpdater> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltApplicationUpdater>();
    return *instance;
}

} // namespace nolt
