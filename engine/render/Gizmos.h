#pragma once
// The editor's scene-helper pass, run on request: every registered drawer draws, and the lines it
// draws are recorded with the colour set at the time. Drawers of destroyed behaviours are
// dropped. Main thread only; a fresh world forgets drawers and lines.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <span>
#include <vector>

namespace engine {

class Gizmos {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
    };

    static void AddDrawer(Behaviour& owner, std::function<void()> draw);
    // Clears the recorded lines, then runs the drawers of active and enabled behaviours.
    static void DrawPass();
    [[nodiscard]] static std::span<const Line> lines();

    static void SetColor(Color value);
    static void DrawLine(const Vector3& from, const Vector3& to);
};

} // namespace engine
