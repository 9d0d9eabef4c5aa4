#pragma once
// A named row of clips in a timeline. Plain value.

#include "engine/timeline/TimelineClip.h"

#include <string>
#include <vector>

namespace engine {

struct TrackAsset {
    std::string name;
    std::vector<TimelineClip> clips;
};

} // namespace engine
