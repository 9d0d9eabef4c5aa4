#include "resources/NoltAbcManager.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

NoltAbcManager& NoltAbcManager::Singleton() {
    static std::unique_ptr<NoltAbcManager> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltAbcManager>();
    return *instance;
}

void NoltAbcManager::Init(bool useThis) {
    initUseThis = useThis;
}

} // namespace nolt
