#include "engine/render/RenderSettings.h"

#include "engine/core/ResetSingleton.h"

namespace engine {

namespace {
struct Settings {
    bool fog = false;
    bool invertCulling = false;
};

Settings& settings() {
    return ResetSingleton<Settings>();
}
} // namespace

bool RenderSettings::fog() {
    return settings().fog;
}

void RenderSettings::SetFog(bool on) {
    settings().fog = on;
}

bool RenderSettings::invertCulling() {
    return settings().invertCulling;
}

void RenderSettings::SetInvertCulling(bool on) {
    settings().invertCulling = on;
}

} // namespace engine
