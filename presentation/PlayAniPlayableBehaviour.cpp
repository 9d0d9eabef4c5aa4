/*
 * Finds the target at clip start, not at graph build, and hands the fade to AnimPlayExt.
 */
#include "presentation/PlayAniPlayableBehaviour.h"

#include "engine/app/Application.h"
#include "presentation/AnimPlayExt.h"
#include "presentation/TimelineClipNodes.h"

namespace nolt {

void PlayAniPlayableBehaviour::OnBehaviourPlay() {
    if (!engine::Application::isPlaying()) {
        return;
    }
    auto* node = TimelineClipNodes::NodeOrPath(parentNode.get(), path);
    // The lookup above comes first, so a missing object is reported even when aniName is empty.
    if (!node || aniName.empty()) {
        return;
    }
    if (auto* ani = TimelineClipNodes::FindAnimation(node)) {
        AnimPlayExt::CrossFade(ani, aniName, fadeTime, engine::FadeMode::FixedDuration);
    }
}

} // namespace nolt
