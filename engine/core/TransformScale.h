#pragma once
// The local scale of a transform, kept beside Transform until Transform carries it itself:
// (1, 1, 1) until set. Main thread only; a fresh world forgets every scale.

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {

[[nodiscard]] Vector3 localScale(const Transform& transform);
void SetLocalScale(Transform& transform, const Vector3& scale);

} // namespace engine
