#pragma once
// Authoring aid on a camera object, run by the editor's scene-helper pass: where the camera's
// forward ray meets the ground (y = 0), drawn as a red line, and the look and stand offsets of the
// camera from enemy station 4 that a skill camera look takes. Without a current station with 5
// enemy and 3 assist entries, or with a ray parallel to the ground, it draws and changes nothing.
// Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace nolt {

class AssistCamera : public engine::Behaviour {
public:
    static constexpr int kAnchorEnemy = 4;

    engine::Vector3 LookAtOffset;
    engine::Vector3 StandOffset;
    engine::Vector3 point;

    void Awake() override;
    void OnDrawGizmos();
};

} // namespace nolt
