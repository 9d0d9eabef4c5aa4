#pragma once
// Scene render settings that cameras draw with: fog, and the low-level switch that inverts face
// culling (for mirrored views). Main thread only; a fresh world switches both off.

namespace engine {

class RenderSettings {
public:
    [[nodiscard]] static bool fog();
    static void SetFog(bool on);
    [[nodiscard]] static bool invertCulling();
    static void SetInvertCulling(bool on);
};

} // namespace engine
