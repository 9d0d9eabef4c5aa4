#include "startup/NoltConfigManager.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

NoltConfigManager& NoltConfigManager::Singleton() {
    static std::unique_ptr<NoltConfigManager> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltConfigManager>();
    return *instance;
}

void NoltConfigManager::LoadBeans(bool forceReload) {
    ++loadCount;
    lastForceReload = forceReload;
}

} // namespace nolt
