#pragma once
// The battle scene's formations and which one is current. Singleton is the manager enabled last:
// each enabling sets it, nothing clears it (a destroyed one reads as null); a fresh world forgets
// it. Main thread only.

#include "engine/core/Behaviour.h"
#include "presentation/Station.h"

#include <optional>
#include <vector>

namespace nolt {

class StationMgr final : public engine::Behaviour {
public:
    [[nodiscard]] static StationMgr* Singleton();
    static void SetSingleton(StationMgr* manager);

    // The entry stationIdx of stationList, or null when the list is missing, the index is
    // outside it or the entry is gone.
    [[nodiscard]] Station* StationNow() const;

    // Missing (nullopt) until the game gives one; a new manager starts with an empty list.
    std::optional<std::vector<engine::Handle<Station>>> stationList = std::vector<engine::Handle<Station>>{};
    int stationIdx = 0;

    void OnEnable() override;
};

} // namespace nolt
