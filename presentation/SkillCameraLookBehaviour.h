#pragma once
// While the game runs, at clip start: anchors at entry 4 of the current station's enemy list
// (when the player's side acting matches lookDefender) or friend list, or at the camera itself
// when that entry is missing; stands the camera at anchor + standOffset looking at anchor +
// lookOffset, mirrored across the anchor's x line (z to 2 * anchor.z - z) when the player's side
// acts, logging both placements. No station or camera: nothing moves. Main thread only.

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <string>

namespace nolt {

class SkillCameraLookBehaviour final : public engine::PlayableBehaviour {
public:
    bool lookDefender = true;
    engine::Vector3 lookOffset;
    engine::Vector3 standOffset;
    engine::Handle<engine::GameObject> cameraGo;

    // Ground-plane helpers on (x, z) pairs: the foot of the perpendicular from P to the line
    // through planeA and planeB, and P mirrored across the line through P1 and P2.
    [[nodiscard]] static engine::Vector2 CalcPedal(engine::Vector2 planeA, engine::Vector2 planeB, engine::Vector2 P);
    [[nodiscard]] static engine::Vector2 MirrorPoint(engine::Vector2 P1, engine::Vector2 P2, engine::Vector2 P);
    // "(x, y, z)" with two decimals, as the placement lines show vectors.
    [[nodiscard]] static std::string FormatVector(const engine::Vector3& v);

    void OnBehaviourPlay() override;
};

} // namespace nolt
