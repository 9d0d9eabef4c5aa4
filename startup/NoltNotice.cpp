#include "startup/NoltNotice.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

NoltNotice& NoltNotice::Singleton() {
    static std::unique_ptr<NoltNotice> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltNotice>();
    return *instance;
}

} // namespace nolt
