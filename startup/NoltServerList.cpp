#include "startup/NoltServerList.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

NoltServerList& NoltServerList::Singleton() {
    static std::unique_ptr<NoltServerList> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltServerList>();
    return *instance;
}

} // namespace nolt
