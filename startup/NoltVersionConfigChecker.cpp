#include "startup/NoltVersionConfigChecker.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

NoltVersionConfigChecker& NoltVersionConfigChecker::Singleton() {
    static std::unique_ptr<NoltVersionConfigChecker> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltVersionConfigChecker>();
    return *instance;
}

} // namespace nolt
