/*
 * Keeps one shared set of scene render settings and serves it through static getters and setters.
 * Each accessor goes through settings(), which fetches the single Settings instance, so a value
 * stored by one caller is what the next getter call returns to another. Setters store their
 * argument as given: nothing is clamped, derived from another value or passed on. There is no lock
 * here, so calls belong on one thread.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
// The member initialisers are the defaults a newly made instance starts with, so editing one
// changes what a scene has before any setter runs.
struct Settings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    // Starts equal to ambientSkyColor but is a separate value: setting one leaves the other as it
    // was.
    Color ambientLight{0.212f, 0.227f, 0.259f, 1};
    float ambientIntensity = 1;
    bool invertCulling = false;
};

// Looked up on each call instead of being cached, so no accessor keeps a reference across a reset.
Settings& settings() {
    return ResetSingleton<Settings>();
}
} // namespace

bool RenderSettings::fog() {
    return settings().fog;
}

// Changes the switch alone. Mode, colour, density and distances survive while fog is off and apply
// again when it is turned back on.
void RenderSettings::SetFog(bool value) {
    settings().fog = value;
}

FogMode RenderSettings::fogMode() {
    return settings().fogMode;
}

void RenderSettings::SetFogMode(FogMode value) {
    settings().fogMode = value;
}

Color RenderSettings::fogColor() {
    return settings().fogColor;
}

void RenderSettings::SetFogColor(Color value) {
    settings().fogColor = value;
}

float RenderSettings::fogDensity() {
    return settings().fogDensity;
}

void RenderSettings::SetFogDensity(float value) {
    settings().fogDensity = value;
}

float RenderSettings::fogStartDistance() {
    return settings().fogStartDistance;
}

// Not compared with the end distance: with the default end of 300, a start of 400 is stored and
// both read back unchanged.
void RenderSettings::SetFogStartDistance(float value) {
    settings().fogStartDistance = value;
}

float RenderSettings::fogEndDistance() {
    return settings().fogEndDistance;
}

void RenderSettings::SetFogEndDistance(float value) {
    settings().fogEndDistance = value;
}

AmbientMode RenderSettings::ambientMode() {
    return settings().ambientMode;
}

void RenderSettings::SetAmbientMode(AmbientMode value) {
    settings().ambientMode = value;
}

Color RenderSettings::ambientSkyColor() {
    return settings().ambientSkyColor;
}

void RenderSettings::SetAmbientSkyColor(Color value) {
    settings().ambientSkyColor = value;
}

Color RenderSettings::ambientEquatorColor() {
    return settings().ambientEquatorColor;
}

void RenderSettings::SetAmbientEquatorColor(Color value) {
    settings().ambientEquatorColor = value;
}

Color RenderSettings::ambientGroundColor() {
    return settings().ambientGroundColor;
}

void RenderSettings::SetAmbientGroundColor(Color value) {
    settings().ambientGroundColor = value;
}

Color RenderSettings::ambientLight() {
    return settings().ambientLight;
}

void RenderSettings::SetAmbientLight(Color value) {
    settings().ambientLight = value;
}

float RenderSettings::ambientIntensity() {
    return settings().ambientIntensity;
}

void RenderSettings::SetAmbientIntensity(float value) {
    settings().ambientIntensity = value;
}

bool RenderSettings::invertCulling() {
    return settings().invertCulling;
}

void RenderSettings::SetInvertCulling(bool value) {
    settings().invertCulling = value;
}

} // namespace engine
