/*
 * Places the camera once per clip start: it picks a formation list, takes the anchor, adds both
 * offsets and, for the player's side, reflects both points with the plane geometry helpers.
 */
#include "presentation/SkillCameraLookBehaviour.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/core/Transform.h"
#include "presentation/FightViewState.h"
#include "presentation/StationMgr.h"

#include <cstdio>

namespace nolt {

namespace {
// Zero-based, so a list needs at least five entries to supply an anchor.
constexpr std::size_t anchorEntry = 4;

engine::Vector3 anchorOf(const std::vector<engine::Handle<engine::Transform>>& list, const engine::Vector3& fallback) {
    if (list.size() <= anchorEntry || !list[anchorEntry]) {
        return fallback;
    }
    return list[anchorEntry]->position();
}

// The second line point lies one unit along x, so the mirror line runs parallel to x and only z
// changes: anchor z 3 and point z 5 give 1.
engine::Vector3 mirrored(const engine::Vector3& point, const engine::Vector3& anchor) {
    const engine::Vector2 p =
        SkillCameraLookBehaviour::MirrorPoint({anchor.x, anchor.z}, {anchor.x - 1, anchor.z}, {point.x, point.z});
    return {p.x, point.y, p.y};
}
} // namespace

engine::Vector2 SkillCameraLookBehaviour::CalcPedal(engine::Vector2 planeA, engine::Vector2 planeB, engine::Vector2 P) {
    // Also catches two equal points, which keeps the divisor n below from being zero.
    if (planeA.x == planeB.x) {
        return {planeA.x, P.y};
    }
    if (planeA.y == planeB.y) {
        return {P.x, planeA.y};
    }
    // Writes the line as dy * x + dx * y + c = 0 and projects P onto it. For the line through (0,
    // 0) and (1, 1) and P (2, 0): dx = -1, dy = 1, c = 0, n = 2, foot (1, 1).
    const float dx = planeA.x - planeB.x;
    const float dy = planeB.y - planeA.y;
    const float c = planeA.y * planeB.x - planeA.x * planeB.y;
    const float n = dy * dy + dx * dx;
    return {(P.x * dx * dx - P.y * dy * dx - dy * c) / n, (P.y * dy * dy - P.x * dy * dx - dx * c) / n};
}

engine::Vector2 SkillCameraLookBehaviour::MirrorPoint(engine::Vector2 P1, engine::Vector2 P2, engine::Vector2 P) {
    const engine::Vector2 foot = CalcPedal(P1, P2, P);
    // The foot is the midpoint of P and its image, so foot (1, 1) and P (2, 0) give (0, 2).
    return {2 * foot.x - P.x, 2 * foot.y - P.y};
}

std::string SkillCameraLookBehaviour::FormatVector(const engine::Vector3& v) {
    char text[96];
    // snprintf cuts text that is too long and still terminates it, so huge values lose their tail
    // instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

void SkillCameraLookBehaviour::OnBehaviourPlay() {
    const StationMgr* manager = StationMgr::Singleton();
    const Station* station = manager ? manager->StationNow() : nullptr;
    if (!station || !cameraGo || !engine::Application::isPlaying()) {
        return;
    }
    engine::Transform* camera = cameraGo->transform();
    const engine::Vector3 position = camera->position();
    const bool friendActs = FightViewState::FriendDoingSkill();
    // Equal flags choose the enemy list. With lookDefender set, that is the side opposite the one
    // acting; with it clear, the acting side itself.
    const auto& list = friendActs == lookDefender ? station->enemeyStationList : station->friendStationList;
    const engine::Vector3 anchor = anchorOf(list, position);
    engine::Vector3 look = anchor + lookOffset;
    engine::Vector3 stand = anchor + standOffset;
    if (friendActs) {
        engine::Debug::Log("原stand" + FormatVector(stand) + ",look" + FormatVector(look));
        stand = mirrored(stand, anchor);
        look = mirrored(look, anchor);
        engine::Debug::Log("镜像stand" + FormatVector(stand) + ",look" + FormatVector(look));
    }
    // Position goes first, since LookAt takes its direction from where the camera stands.
    camera->SetPosition(stand);
    camera->LookAt(look, engine::Vector3::up());
}

} // namespace nolt
