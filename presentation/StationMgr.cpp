#include "presentation/StationMgr.h"

#include "engine/core/World.h"

namespace nolt {

namespace {
engine::Handle<StationMgr>& current() {
    static engine::Handle<StationMgr> manager;
    static const bool registered = (engine::World::OnReset(&manager, [] { manager.reset(); }), true);
    (void)registered;
    return manager;
}
} // namespace

StationMgr* StationMgr::Singleton() {
    return current().get();
}

void StationMgr::SetSingleton(StationMgr* manager) {
    current() = manager;
}

Station* StationMgr::StationNow() const {
    if (!stationList || stationIdx < 0 || stationIdx >= static_cast<int>(stationList->size())) {
        return nullptr;
    }
    return (*stationList)[static_cast<std::size_t>(stationIdx)].get();
}

void StationMgr::OnEnable() {
    SetSingleton(this);
}

} // namespace nolt
