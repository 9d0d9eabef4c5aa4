#pragma once
// One clip on a track: where it starts, how long it plays and the asset that runs it. Times in
// seconds of timeline time. Plain value.

#include "engine/timeline/PlayableAsset.h"

#include <memory>

namespace engine {

struct TimelineClip {
    double start = 0;
    double duration = 1;
    std::shared_ptr<PlayableAsset> asset;

    [[nodiscard]] double end() const { return start + duration; }
};

} // namespace engine
