#pragma once
// The map camera rig: screen drags move Flow2 in steps along the view turned 20 degrees, and after
// all updates Flow2 is held inside the bounds of the chosen set unless a move is under way. Grid
// children of GridsRoot are kept by the number in their names. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <map>
#include <optional>

namespace nolt {

class LerpCamera : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> Flow;
    engine::Handle<engine::Transform> Flow2;
    // For the game.
    engine::Handle<engine::Transform> VirCream;
    engine::Handle<engine::Transform> LeftLowPos;
    engine::Handle<engine::Transform> LeftUpPos;
    engine::Handle<engine::Transform> RightLowPos;
    engine::Handle<engine::Transform> RightUpPos;
    engine::Vector3 targetPos;
    engine::Vector2 Limit;

    float DragScale = 0.025f;
    float TargetMinX = -25;
    float TargetMaxX = 10;
    float TargetMinZ = -48;
    float TargetMaxZ = 5;
    float TargetMinX16 = -25;
    float TargetMaxX16 = 10;
    float TargetMinZ16 = -48;
    float TargetMaxZ16 = 5;
    // true: the first bound set applies.
    bool is20 = true;

    engine::Handle<engine::Transform> GridsRoot;
    std::optional<std::map<int, engine::Handle<engine::Transform>>> gridMap;
    bool isMoveState = false;
    engine::Vector3 closeVector3;

    void Awake() override { Init(); }
    void LateUpdate() override;

    void Init();
    void SetMoveState(bool moveState) { isMoveState = moveState; }
    void SetPositionOffSize(const engine::Vector2& delta);
    void SetPosition(float x, float z);
    void SetClosePosition();
};

} // namespace nolt
