#pragma once
// The pipeline's per-camera settings, a component beside the camera: final-camera flag and sync
// camera, shadows, post-processing, depth and opaque textures, the renderer to use, and the list of
// extra passes every renderer enqueues for this camera. The sync camera and the passes are weak:
// a destroyed camera or a freed pass reads as none. The pipeline calls OnPrepareRender at the
// start of each camera's data preparation and again while it applies these settings; the
// preparation itself is a hook the rendering effects install. Main thread only.

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ScriptableRenderPass;

class AdditionalCameraData final : public Component {
public:
    using PrepareRenderHook = std::function<void(AdditionalCameraData&)>;

    bool m_IsFinalCamera = false;
    Handle<Camera> m_SyncCamera;

    bool renderShadows = true;
    bool renderPostProcessing = false;
    bool requiresDepthTexture = false;
    bool requiresColorTexture = false;

    std::vector<std::weak_ptr<ScriptableRenderPass>> standardPass;

    // -1 picks the pipeline asset's default renderer.
    [[nodiscard]] int rendererIndex() const { return renderer; }
    void SetRenderer(int index) { renderer = index; }
    [[nodiscard]] Camera* camera() const { return GetComponent<Camera>(); }

    void OnPrepareRender();
    // The preparation the pipeline runs through OnPrepareRender; empty runs nothing. It is part of
    // the program, so a fresh world keeps it.
    [[nodiscard]] static PrepareRenderHook& prepareRenderHook();

private:
    int renderer = -1;
};

} // namespace engine
