/*
 * Starts a path tween on the clip's target at play and kills it at pause; tweener carries the move
 * from one callback to the other. Both callbacks do nothing outside play mode.
 */
#include "presentation/TweenMovePlayableBehaviour.h"

#include "engine/app/Application.h"
#include "presentation/AnimPlayExt.h"
#include "presentation/TimelineClipNodes.h"

namespace nolt {

void TweenMovePlayableBehaviour::OnBehaviourPlay() {
    if (!engine::Application::isPlaying()) {
        return;
    }
    auto* node = TimelineClipNodes::NodeOrPath(parentNode.get(), path);
    // With no points to move through, the start animation is skipped as well.
    if (!node || movePath.empty()) {
        return;
    }
    engine::Handle<engine::NamedAnimation> ani = TimelineClipNodes::FindAnimation(node);
    if (ani && !moveAniName.empty()) {
        AnimPlayExt::CrossFade(ani.get(), moveAniName, 0, engine::FadeMode::FixedDuration);
    }
    engine::PathOptions options;
    options.type = engine::PathType::Linear;
    options.mode = engine::PathMode::Full3D;
    options.resolution = 10;
    tweener = engine::Tweener::Path(node, movePath, moveTime, options);
    // Captures the handle and a copy of the name instead of this, so the callback does not depend
    // on the behaviour's fields; ani is tested again because its object may be gone on arrival.
    tweener->SetEase(moveEase).OnComplete([ani, endAni = moveEndAni] {
        if (ani && !endAni.empty()) {
            AnimPlayExt::CrossFade(ani.get(), endAni, 0, engine::FadeMode::FixedDuration);
        }
    });
}

void TweenMovePlayableBehaviour::OnBehaviourPause() {
    if (!engine::Application::isPlaying() || !tweener) {
        return;
    }
    tweener->Kill(false);
}

} // namespace nolt
