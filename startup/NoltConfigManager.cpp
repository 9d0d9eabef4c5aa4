#include "startup/NoltConfigManager.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

NoltConfigManager& NoltConfigManager::Singleton() {
    return engine::ResetSingleton<NoltConfigManager>();
}

void NoltConfigManager::LoadBeans(bool forceReload) {
    ++loadCount;
    lastForceReload = forceReload;
}

} // namespace nolt
