#include "resources/NoltAbcManager.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

NoltAbcManager& NoltAbcManager::Singleton() {
    return engine::ResetSingleton<NoltAbcManager>();
}

void NoltAbcManager::Init(bool useThis) {
    initUseThis = useThis;
}

} // namespace nolt
