#pragma once
// A running tween: a transform moved along a path of world points over a duration in game time
// (scaled), started from the transform's position when the tween was made, at even speed along
// the path's length, shaped by an ease. The runner steps it from the next frame on. On
// completion it stands at the last point and calls its completion once; Kill stops it where it
// is without calling it (unless asked to complete). A tween whose target is destroyed ends
// without completing. Main thread only.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathMode.h"
#include "engine/tween/PathType.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct PathOptions {
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Full3D;
    // Samples per curved segment; straight segments need none.
    int resolution = 10;
    // Editor drawing only.
    std::optional<Color> gizmoColor;
};

class Tweener {
public:
    // The tween is running when this returns; the runner holds it until it ends.
    [[nodiscard]] static std::shared_ptr<Tweener> Path(Transform* target, std::vector<Vector3> points, float duration,
                                                       const PathOptions& options = {});

    Tweener& SetEase(Ease value);
    Tweener& OnComplete(std::function<void()> callback);
    void Kill(bool complete = false);

    [[nodiscard]] bool IsActive() const { return active; }
    [[nodiscard]] bool IsComplete() const { return completed; }
    [[nodiscard]] float elapsed() const { return elapsedTime; }
    [[nodiscard]] float duration() const { return totalTime; }
    // The object's start position, then the given points.
    [[nodiscard]] const std::vector<Vector3>& waypoints() const { return points; }
    [[nodiscard]] const PathOptions& pathOptions() const { return options; }

    // Advances by dt seconds; false once the tween has ended.
    bool Step(float dt);

    Tweener(Transform* target, std::vector<Vector3> points, float duration, const PathOptions& options);

private:
    void place(float distance);
    void complete();

    Handle<Transform> target;
    std::vector<Vector3> points;
    std::vector<float> lengths;
    float pathLength = 0;
    float totalTime;
    float elapsedTime = 0;
    PathOptions options;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    int startFrame;
    bool active = true;
    bool completed = false;
};

} // namespace engine
