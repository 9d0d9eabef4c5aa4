/*
 * Runs the one shared preparation hook for a camera's settings, or nothing while the hook is
 * empty.
 */
#include "engine/render/AdditionalCameraData.h"

namespace engine {

void AdditionalCameraData::OnPrepareRender() {
    if (const auto& hook = prepareRenderHook()) {
        hook(*this);
    }
}

AdditionalCameraData::PrepareRenderHook& AdditionalCameraData::prepareRenderHook() {
    static PrepareRenderHook hook;
    return hook;
}

} // namespace engine
