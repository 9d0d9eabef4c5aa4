/*
 * Copies the authored placement into a new behaviour and chooses its camera once, at graph build,
 * by child index.
 */
#include "presentation/SkillCameraLookAsset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/SkillCameraLookBehaviour.h"

namespace nolt {

engine::PlayableBehaviour* SkillCameraLookAsset::CreatePlayable(engine::PlayableGraph& graph,
                                                                engine::GameObject* owner) {
    auto* behaviour = graph.CreateBehaviour<SkillCameraLookBehaviour>();
    behaviour->lookDefender = lookDefender;
    behaviour->lookOffset = lookOffset;
    behaviour->standOffset = standOffset;
    // Without an owner or such a child cameraGo stays empty, and OnBehaviourPlay then returns
    // before moving anything.
    if (owner) {
        if (auto* camera = owner->transform()->GetChild(static_cast<int>(cameratype))) {
            behaviour->cameraGo = camera->gameObject();
        }
    }
    return behaviour;
}

} // namespace nolt
