#pragma once
// Runs the active render pipeline (the quality level's asset, else the global one; with none, the
// built-in pipeline records nothing). A render context renders its cameras in order, each as:
// begin-camera event, preparation (OnPrepareRender of its settings, its frame data), culling,
// pass gathering, passes sorted by event, end-camera event; a camera whose prepared viewport has
// no pixels goes from preparation straight to its end-camera event and draws nothing. Then the
// end-of-context event gets the context's cameras. The frame loop renders every enabled camera by
// depth in one context, after emptying the frame's command log. RenderSingleCamera may be called
// from a callback to render another camera inside the current one; temporaries a camera leaves
// bound are released at its end and reported. Main thread only; a fresh world drops handlers and state.

#include "engine/core/Delegate.h"
#include "engine/render/Camera.h"
#include "engine/render/ScriptableRenderContext.h"

#include <span>
#include <string_view>

namespace engine {

class RenderPipelineManager {
public:
    using ContextEvent = Event<ScriptableRenderContext&, std::span<Camera* const>>;
    using CameraEvent = Event<ScriptableRenderContext&, Camera*>;

    [[nodiscard]] static ContextEvent& beginContextRendering();
    [[nodiscard]] static ContextEvent& endContextRendering();
    [[nodiscard]] static CameraEvent& beginCameraRendering();
    [[nodiscard]] static CameraEvent& endCameraRendering();

    // The frame loop's step.
    static void RenderFrame();
    // Renders one context with these cameras (null or destroyed entries are skipped).
    static void RenderContext(std::span<Camera* const> cameras);
    static void RenderSingleCamera(ScriptableRenderContext& context, Camera* camera);

    // How deep rendering is nested: 0 outside cameras, 1 in a camera, 2 in a camera it renders.
    [[nodiscard]] static int renderLevel();
    // The name of the camera being rendered, empty outside cameras.
    [[nodiscard]] static std::string_view currentCameraName();

private:
    class CameraScope;
    static void SetCurrentCamera(Camera* camera);
};

} // namespace engine
