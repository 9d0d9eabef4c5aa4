#include "startup/NoltBackFileList.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

NoltBackFileList& NoltBackFileList::Singleton() {
    static std::unique_ptr<NoltBackFileList> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<NoltBackFileList>();
    return *instance;
}

} // namespace nolt
