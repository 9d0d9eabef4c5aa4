/*
 * Registers a gizmo drawer on waking; each drawing pass then recomputes the ground point and both
 * offsets from the camera's current placement.
 */
#include "presentation/AssistCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"
#include "presentation/Station.h"
#include "presentation/StationMgr.h"

namespace nolt {

void AssistCamera::Awake() {
    engine::Gizmos::AddDrawer(*this, [this] { OnDrawGizmos(); });
}

void AssistCamera::OnDrawGizmos() {
    auto* manager = StationMgr::Singleton();
    auto* station = manager ? manager->StationNow() : nullptr;
    // Five enemy entries are the fewest that make index 4 valid.
    if (!station || station->enemeyStationList.size() < 5 || station->assistStationList.size() < 3) {
        return;
    }
    auto* anchor = station->enemeyStationList[kAnchorEnemy].get();
    const auto from = transform()->position();
    const auto forward = transform()->forward();
    // A ray parallel to the ground never meets it.
    if (!anchor || forward.y == 0) {
        return;
    }
    // Solves from.y + t * forward.y = 0: at height 10 with forward.y -0.5, t is 20. A camera above
    // ground looking up gets a negative t, so the point lies behind it.
    point = from + forward * (-from.y / forward.y);
    engine::Gizmos::SetColor({1, 0, 0, 1});
    engine::Gizmos::DrawLine(from, point);
    LookAtOffset = point - anchor->position();
    StandOffset = from - anchor->position();
}

} // namespace nolt
