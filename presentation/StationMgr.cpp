/*
 * Publishes the manager through a weak handle in world-scoped state and resolves its current
 * formation on each request.
 */
#include "presentation/StationMgr.h"

#include "engine/core/ResetSingleton.h"

namespace nolt {

namespace {
struct State {
    engine::Handle<StationMgr> current;
};

engine::Handle<StationMgr>& current() {
    return engine::ResetState<State>().current;
}
} // namespace

StationMgr* StationMgr::Singleton() {
    return current().get();
}

void StationMgr::SetSingleton(StationMgr* manager) {
    current() = manager;
}

Station* StationMgr::StationNow() const {
    // The sign is tested before the cast below, where -1 would turn into a huge index.
    if (!stationList || stationIdx < 0 || stationIdx >= static_cast<int>(stationList->size())) {
        return nullptr;
    }
    return (*stationList)[static_cast<std::size_t>(stationIdx)].get();
}

void StationMgr::OnEnable() {
    SetSingleton(this);
}

} // namespace nolt
