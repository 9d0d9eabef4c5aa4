#include "startup/HistoryServer.h"

#include "engine/core/World.h"

#include <memory>

namespace nolt {

HistoryServer& HistoryServer::Singleton() {
    static std::unique_ptr<HistoryServer> instance;
    static const bool registered = (engine::World::OnReset(&instance, [] { instance.reset(); }), true);
    (void)registered;
    if (!instance)
        instance = std::make_unique<HistoryServer>();
    return *instance;
}

} // namespace nolt
