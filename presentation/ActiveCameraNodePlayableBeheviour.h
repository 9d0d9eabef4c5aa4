#pragma once
// At clip start finds nodeName below the root of the main (else the rendering) camera's
// hierarchy and sets it active = value; at pause gives back its own active flag from before,
// only when this start switched it. A failed search keeps the node of an earlier start. Acts in
// the editor's preview too. Main thread only.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <string>
#include <string_view>

namespace nolt {

class ActiveCameraNodePlayableBeheviour final : public engine::PlayableBehaviour {
public:
    std::string nodeName;
    bool value = false;
    engine::Handle<engine::GameObject> cameraGo;
    bool oldState = false;
    // A start switched cameraGo and no pause has undone it yet.
    bool switched = false;

    // Depth first below node, children in order; node itself is not compared.
    [[nodiscard]] static engine::Transform* findChild(engine::Transform* node, std::string_view childName);

    void OnBehaviourPlay() override;
    void OnBehaviourPause() override;
};

} // namespace nolt
