#pragma once
// A renderer: draws one camera per call with its own passes (opaque and transparent objects), the
// camera's extra passes and the passes of its features. Per camera the pipeline runs Clear,
// AddRenderPasses, Setup and Execute; Execute runs the queue sorted by event, keeping enqueue
// order for equal events. The renderer owns its features and exposes them in order. Instance ids
// are never reused. A pass that throws is reported to the engine log and the camera goes on. A
// renderer draws one camera at a time: Clear while it executes throws std::logic_error (a camera
// rendered from inside a pass needs another renderer). Main thread only.

#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderContext.h"
#include "engine/render/ScriptableRenderPass.h"
#include "engine/render/ScriptableRendererFeature.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class DrawObjectsPass;

class ScriptableRenderer {
public:
    explicit ScriptableRenderer(std::string name = "ForwardRenderer");
    virtual ~ScriptableRenderer();
    ScriptableRenderer(const ScriptableRenderer&) = delete;
    ScriptableRenderer& operator=(const ScriptableRenderer&) = delete;

    [[nodiscard]] const std::string& name() const { return rendererName; }
    [[nodiscard]] int GetInstanceID() const { return instanceId; }

    // Adds the feature (Create runs); null is ignored.
    void AddRendererFeature(std::shared_ptr<ScriptableRendererFeature> feature);
    // Disposes and drops the feature; false when the renderer does not hold it.
    bool RemoveRendererFeature(const ScriptableRendererFeature* feature);
    [[nodiscard]] std::span<const std::shared_ptr<ScriptableRendererFeature>> rendererFeatures() const {
        return features;
    }

    // Null is ignored.
    void EnqueuePass(std::shared_ptr<ScriptableRenderPass> pass);
    [[nodiscard]] std::span<const std::shared_ptr<ScriptableRenderPass>> activeRenderPassQueue() const { return queue; }
    [[nodiscard]] const RenderTargetIdentifier& cameraColorTarget() const { return colorTarget; }
    [[nodiscard]] const RenderTargetIdentifier& cameraDepthTarget() const { return depthTarget; }

    // Empties the queue and points the camera targets at the camera's.
    void Clear(const CameraData& cameraData);
    // Passes already queued lose native render-pass use; then the camera's extra passes (each set
    // up just before it is enqueued) and the active features' passes are enqueued.
    void AddRenderPasses(RenderingData& renderingData);
    // Enqueues the renderer's own passes.
    virtual void Setup(ScriptableRenderContext& context, RenderingData& renderingData);
    void Execute(ScriptableRenderContext& context, RenderingData& renderingData);

private:
    void sortQueue();
    void executePass(ScriptableRenderPass& pass, ScriptableRenderContext& context, RenderingData& renderingData);

    std::string rendererName;
    int instanceId;
    std::vector<std::shared_ptr<ScriptableRendererFeature>> features;
    std::vector<std::shared_ptr<ScriptableRenderPass>> queue;
    std::shared_ptr<DrawObjectsPass> opaquePass;
    std::shared_ptr<DrawObjectsPass> transparentPass;
    RenderTargetIdentifier colorTarget;
    RenderTargetIdentifier depthTarget;
    // The renderer's own buffers for the passes' set-up, targets and clean-up.
    CommandBuffer setupBuffer{"OnCameraSetup"};
    CommandBuffer configureBuffer{"Configure"};
    CommandBuffer cleanupBuffer{"OnCameraCleanup"};
    bool executing = false;
};

} // namespace engine
