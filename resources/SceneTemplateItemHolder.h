#pragma once
// Sits on a separately loaded piece of a scene template: on its first frame it re-applies its
// renderers' light-map entries when its tag is the current holder's. Main thread only.

#include "engine/core/Behaviour.h"
#include "resources/LightMapInfo.h"

#include <string>
#include <vector>

namespace nolt {

class SceneTemplateItemHolder : public engine::Behaviour {
public:
    std::string holderTag = "default";
    std::vector<LightMapInfo> lightMapRenderArr;

    void Start() override;
};

} // namespace nolt
