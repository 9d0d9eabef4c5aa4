#pragma once
// A timeline: tracks of clips. Its duration is the end of its last clip. Main thread only.

#include "engine/timeline/TrackAsset.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

struct TimelineAsset {
    std::string name;
    std::vector<TrackAsset> tracks;

    [[nodiscard]] double duration() const {
        double end = 0;
        for (const auto& track : tracks) {
            for (const auto& clip : track.clips) {
                end = std::max(end, clip.end());
            }
        }
        return end;
    }
};

} // namespace engine
