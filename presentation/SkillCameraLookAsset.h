#pragma once
// Timeline clip that stands a camera at an offset from the current formation's anchor and turns
// it to a second offset. At graph build it copies its offsets into a new
// SkillCameraLookBehaviour and picks the owner object's child number cameratype as the camera
// (none when the owner has fewer children).

#include "engine/math/Vector3.h"
#include "engine/timeline/PlayableAsset.h"
#include "presentation/cameraType.h"

namespace nolt {

class SkillCameraLookAsset final : public engine::PlayableAsset {
public:
    bool lookDefender = true;
    engine::Vector3 lookOffset;
    engine::Vector3 standOffset;
    cameraType cameratype = cameraType::cam1;

    engine::PlayableBehaviour* CreatePlayable(engine::PlayableGraph& graph, engine::GameObject* owner) override;
};

} // namespace nolt
