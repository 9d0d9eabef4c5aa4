#include "startup/NoltMaintainNotice.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

NoltMaintainNotice& NoltMaintainNotice::Singleton() {
    static std::unique_ptr<NoltMaintainNotice> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltMaintainNotice>();
    return *instance;
}

} // namespace nolt
