#pragma once
// Scene render settings that cameras draw with: fog, ambient light, and the low-level switch that
// inverts face culling (for mirrored views). Main thread only; a fresh world switches fog and
// inverted culling off and has the defaults below.

#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

class RenderSettings {
public:
    [[nodiscard]] static bool fog();
    static void SetFog(bool on);
    [[nodiscard]] static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    [[nodiscard]] static Color fogColor();
    static void SetFogColor(Color color);
    [[nodiscard]] static float fogDensity();
    static void SetFogDensity(float density);
    [[nodiscard]] static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    [[nodiscard]] static float fogEndDistance();
    static void SetFogEndDistance(float distance);

    [[nodiscard]] static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode mode);
    [[nodiscard]] static Color ambientSkyColor();
    static void SetAmbientSkyColor(Color color);
    [[nodiscard]] static Color ambientEquatorColor();
    static void SetAmbientEquatorColor(Color color);
    [[nodiscard]] static Color ambientGroundColor();
    static void SetAmbientGroundColor(Color color);
    [[nodiscard]] static Color ambientLight();
    static void SetAmbientLight(Color color);
    [[nodiscard]] static float ambientIntensity();
    static void SetAmbientIntensity(float intensity);

    [[nodiscard]] static bool invertCulling();
    static void SetInvertCulling(bool on);
};

} // namespace engine
