#pragma once
// One piece of a scene template shown only near a point: its object, its box and the resource
// it comes from, with whether it has loaded and whether it is meant to show. Plain value; main
// thread only.

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"

#include <string>

namespace nolt {

struct DynamicSceneItem {
    bool loaded = false;
    bool showing = false;
    engine::Handle<engine::GameObject> obj;
    engine::Bounds bounds;
    std::string resName;
};

} // namespace nolt
