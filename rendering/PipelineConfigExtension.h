#pragma once
// Pipeline-wide settings of the game's camera routing: whether non-final game cameras draw into
// the screen-agent texture, that texture, the quality level and the game's hook for each prepared
// game camera. OnPrepareRender is the camera preparation the pipeline runs for every camera with
// settings, twice per frame; this library installs it when it loads (the hook outlives fresh
// worlds, like the code it calls). Main thread only; a fresh world restores the defaults.

#include "engine/render/AdditionalCameraData.h"
#include "engine/render/RenderTexture.h"

#include <functional>
#include <memory>

namespace nolt {

class PipelineConfigExtension {
public:
    enum class Quality : int { Low = 0, Middle = 1, High = 2 };

    // Defined in this library's source, so that whoever uses them loads the library and with it the
    // preparation hook.
    static bool& UseScreenAgentRT();
    static std::shared_ptr<engine::RenderTexture>& ScreenAgentRT();
    static Quality& quality();
    static std::function<void(engine::AdditionalCameraData&)>& CameraDataUpdateAct();

    // Copies the sync camera's view settings, then routes an enabled, non-final game camera: into
    // the screen-agent texture while that is in use, back to the screen when it stops, always
    // without post-processing; a final game camera draws to the screen.
    static void OnPrepareRender(engine::AdditionalCameraData& data);
};

} // namespace nolt
