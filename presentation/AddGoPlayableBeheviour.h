#pragma once
// While the game runs: at clip start loads goResName from the resource manager, parents the
// instance to parentNode (else the object at path) keeping its local placement, and takes one
// more reference on the name, loaded or not; at pause destroys the instance and returns one
// reference. Only a start arms the pause (loaded). Main thread only.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/timeline/PlayableBehaviour.h"

#include <string>

namespace nolt {

class AddGoPlayableBeheviour final : public engine::PlayableBehaviour {
public:
    std::string path;
    std::string goResName;
    engine::Handle<engine::Transform> parentNode;
    engine::Handle<engine::GameObject> obj;
    bool loaded = false;

    void OnBehaviourPlay() override;
    void OnBehaviourPause() override;
};

} // namespace nolt
