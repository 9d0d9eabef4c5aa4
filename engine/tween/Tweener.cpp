/*
 * Moves a transform along a polyline by turning eased time into distance. The constructor measures
 * the segments once; Step adds time, eases the elapsed fraction, scales it by the whole length and
 * hands the distance to place. Step and Kill both finish through complete, so the last position
 * and the callback share one route.
 */
#include "engine/tween/Tweener.h"

#include "engine/core/Time.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

std::shared_ptr<Tweener> Tweener::Path(Transform* target, std::vector<Vector3> points, float duration,
                                       const PathOptions& options) {
    auto tween = std::make_shared<Tweener>(target, std::move(points), duration, options);
    TweenRunner::Add(tween);
    return tween;
}

Tweener::Tweener(Transform* moved, std::vector<Vector3> path, float duration, const PathOptions& pathOptions)
    : target(moved), totalTime(duration), options(pathOptions), startFrame(Time::frameCount()) {
    if (moved) {
        points.push_back(moved->position());
    }
    points.insert(points.end(), path.begin(), path.end());
    // lengths[i - 1] belongs to the segment from points[i - 1] to points[i]; place relies on that
    // pairing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        lengths.push_back((points[i] - points[i - 1]).magnitude());
        pathLength += lengths.back();
    }
}

Tweener& Tweener::SetEase(Ease value) {
    ease = value;
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

void Tweener::Kill(bool completeFirst) {
    if (!active) {
        return;
    }
    if (completeFirst) {
        complete();
        return;
    }
    active = false;
}

bool Tweener::Step(float dt) {
    if (!active) {
        return false;
    }
    if (!target) {
        active = false;
        return false;
    }
    // Time passed before the frame after creation is not counted, even if the runner steps the
    // tween in its first frame.
    if (Time::frameCount() == startFrame) {
        return true;
    }
    elapsedTime += dt;
    if (elapsedTime >= totalTime) {
        complete();
        return false;
    }
    place(EaseCurve::Evaluate(ease, elapsedTime / totalTime) * pathLength);
    return true;
}

void Tweener::place(float distance) {
    if (!target || points.empty()) {
        return;
    }
    // With lengths 3 and 4, distance 5 leaves 2 after the first segment and lands halfway along
    // the second. Zero-length segments are passed over, so nothing divides by zero.
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (distance <= lengths[i] && lengths[i] > 0) {
            const Vector3& from = points[i];
            target->SetPosition(from + (points[i + 1] - from) * (distance / lengths[i]));
            return;
        }
        distance -= lengths[i];
    }
    target->SetPosition(points.back());
}

void Tweener::complete() {
    elapsedTime = totalTime;
    place(pathLength);
    active = false;
    completed = true;
    // The flags are already set, so a Kill from inside the callback returns at once.
    if (auto callback = std::move(onComplete)) {
        callback();
    }
}

} // namespace engine
