/*
 * Runs the passes of one camera in event order and turns what they throw into log entries. Clear
 * resets the queue and targets, AddRenderPasses and Setup fill the queue, and Execute sorts and
 * walks it in three rounds: set-up for the whole queue, then the passes one by one, then clean-up
 * for the whole queue. The rounds share the renderer's command buffers, so each buffer is cleared
 * before it is recorded and submitted before it is reused.
 */
#include "engine/render/ScriptableRenderer.h"

#include "engine/app/Debug.h"
#include "engine/render/AdditionalCameraData.h"
#include "engine/render/DrawObjectsPass.h"
#include "engine/render/RenderCommandLog.h"
#include "engine/render/RenderInstanceIds.h"
#include "engine/render/RenderPipelineManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace engine {

namespace {
// Keeps one failing pass from ending the camera; the engine log gets what it threw.
template <class F> void guarded(std::string_view step, const ScriptableRenderPass& pass, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(e, "at " + std::string(step) + " of render pass \"" + std::string(pass.passName()) + "\"");
    } catch (...) {
        // Catches throws that do not derive from std::exception; they would otherwise leave
        // Execute and skip the remaining passes and the clean-up round.
        Debug::LogError("Exception: unknown error\nat " + std::string(step) + " of render pass \"" +
                        std::string(pass.passName()) + "\"");
    }
}

// A scoped enum has no built-in bit operators, so the flags go through their byte value; callers
// compare the result with None.
ClearFlag operator&(ClearFlag a, ClearFlag b) {
    return static_cast<ClearFlag>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
} // namespace

// The two object passes are made once and queued again for each camera by Setup, so state kept in
// them carries over between cameras.
ScriptableRenderer::ScriptableRenderer(std::string name)
    : rendererName(std::move(name)), instanceId(RenderInstanceIds::Next()),
      opaquePass(std::make_shared<DrawObjectsPass>("DrawOpaqueObjects", true, RenderPassEvent::BeforeRenderingOpaques)),
      transparentPass(std::make_shared<DrawObjectsPass>("DrawTransparentObjects", false,
                                                        RenderPassEvent::BeforeRenderingTransparents)),
      colorTarget(BuiltinRenderTextureType::CameraTarget), depthTarget(BuiltinRenderTextureType::CameraTarget) {}

ScriptableRenderer::~ScriptableRenderer() {
    for (const auto& feature : features) {
        feature->Dispose(true);
    }
}

void ScriptableRenderer::AddRendererFeature(std::shared_ptr<ScriptableRendererFeature> feature) {
    if (!feature) {
        return;
    }
    // Create runs before the feature is stored: if it throws, the list is unchanged and the
    // renderer never disposes that feature.
    feature->Create();
    features.push_back(std::move(feature));
}

bool ScriptableRenderer::RemoveRendererFeature(const ScriptableRendererFeature* feature) {
    const auto it =
        std::find_if(features.begin(), features.end(), [feature](const auto& f) { return f.get() == feature; });
    if (it == features.end()) {
        return false;
    }
    (*it)->Dispose(true);
    features.erase(it);
    return true;
}

void ScriptableRenderer::EnqueuePass(std::shared_ptr<ScriptableRenderPass> pass) {
    if (pass) {
        queue.push_back(std::move(pass));
    }
}

void ScriptableRenderer::Clear(const CameraData& cameraData) {
    // Emptying the queue while Execute walks it would destroy the entries in use, so a nested call
    // is refused before anything changes.
    if (executing) {
        throw std::logic_error("renderer \"" + rendererName + "\" is already drawing a camera");
    }
    queue.clear();
    // A camera without a target texture draws to the built-in camera target. Depth uses the same
    // identifier as colour in both cases.
    colorTarget = cameraData.targetTexture ? RenderTargetIdentifier(cameraData.targetTexture)
                                           : RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget);
    depthTarget = colorTarget;
}

void ScriptableRenderer::AddRenderPasses(RenderingData& renderingData) {
    // This runs before the loops below enqueue anything, so it touches just the passes queued
    // since Clear; passes added below keep their own setting.
    for (const auto& pass : queue) {
        pass->useNativeRenderPass = false;
    }
    if (auto* standard = renderingData.cameraData.standardPass) {
        // Set-up may add to the list; only the entries there were at the start are walked.
        const std::size_t count = standard->size();
        // The count fixed at the start leaves out entries that Setup appends, and the live size
        // stops the walk if Setup shrinks the list.
        for (std::size_t i = 0; i < count && i < standard->size(); ++i) {
            // The list holds weak references: a pass that is gone is skipped, and a live one is
            // kept alive by the queue from here on.
            if (auto pass = (*standard)[i].lock()) {
                pass->Setup(*this);
                EnqueuePass(std::move(pass));
            }
        }
    }
    for (std::size_t i = 0; i < features.size(); ++i) {
        // The copied pointer keeps the feature alive through its own call, even if that call takes
        // it out of the renderer. Indexing stays valid when the list grows.
        const auto feature = features[i];
        if (feature->isActive()) {
            feature->AddRenderPasses(*this, renderingData);
        }
    }
}

void ScriptableRenderer::Setup(ScriptableRenderContext& /*context*/, RenderingData& /*renderingData*/) {
    // In the pipeline's order these are enqueued last, so an extra or feature pass with the same
    // event as one of them runs before it.
    EnqueuePass(opaquePass);
    EnqueuePass(transparentPass);
}

void ScriptableRenderer::sortQueue() {
    // Insertion sort: stable, and no allocation for the handful of passes a camera has.
    for (std::size_t i = 1; i < queue.size(); ++i) {
        auto pass = std::move(queue[i]);
        std::size_t j = i;
        // The strict comparison keeps equal events in enqueue order. Events 3, 1, 3 become 1, 3, 3
        // with the first 3 still ahead of the second.
        for (; j > 0 && queue[j - 1]->renderPassEvent > pass->renderPassEvent; --j) {
            queue[j] = std::move(queue[j - 1]);
        }
        queue[j] = std::move(pass);
    }
}

void ScriptableRenderer::Execute(ScriptableRenderContext& context, RenderingData& renderingData) {
    // The destructor lowers the flag however Execute is left, so an exception from the context
    // does not leave the renderer refusing later cameras.
    struct Executing {
        bool& flag;
        explicit Executing(bool& f) : flag(f) { flag = true; }
        ~Executing() { flag = false; }
    } executingScope(executing);
    sortQueue();
    setupBuffer.Clear();
    for (const auto& pass : queue) {
        guarded("OnCameraSetup", *pass, [&] { pass->OnCameraSetup(setupBuffer, renderingData); });
    }
    // Submitted once, after the whole set-up round, so what any pass recorded there is submitted
    // before the first pass executes.
    context.ExecuteCommandBuffer(setupBuffer);

    for (const auto& pass : queue) {
        executePass(*pass, context, renderingData);
    }

    cleanupBuffer.Clear();
    // Clean-up reaches each queued pass, including one whose set-up or Execute threw, so what a
    // pass acquired before failing can still be released.
    for (const auto& pass : queue) {
        guarded("OnCameraCleanup", *pass, [&] { pass->OnCameraCleanup(cleanupBuffer); });
    }
    context.ExecuteCommandBuffer(cleanupBuffer);
}

void ScriptableRenderer::executePass(ScriptableRenderPass& pass, ScriptableRenderContext& context,
                                     RenderingData& renderingData) {
    // The mark is appended before the pass does any work, so it precedes the commands that the
    // pass adds to the log.
    auto& mark = RenderCommandLog::Append(RenderCommandType::ExecutePass);
    mark.camera = RenderPipelineManager::currentCameraName();
    mark.name = pass.passName();
    mark.pass = static_cast<int>(pass.renderPassEvent);

    configureBuffer.Clear();
    guarded("Configure", pass,
            [&] { pass.Configure(configureBuffer, renderingData.cameraData.cameraTargetDescriptor); });
    // The target and clear settings are read after Configure because the pass may choose them
    // there. The target is recorded before the clear, so that the clear acts on the pass's own
    // attachments.
    if (pass.overrideCameraTarget()) {
        configureBuffer.SetRenderTarget(pass.colorAttachment(), pass.depthAttachment());
    }
    if (pass.clearFlag() != ClearFlag::None) {
        configureBuffer.ClearRenderTarget((pass.clearFlag() & ClearFlag::Depth) != ClearFlag::None,
                                          (pass.clearFlag() & ClearFlag::Color) != ClearFlag::None, pass.clearColor());
    }
    // Submitted even when Configure threw: what it recorded up to then takes effect, and Execute
    // below still runs.
    context.ExecuteCommandBuffer(configureBuffer);

    guarded("Execute", pass, [&] { pass.Execute(context, renderingData); });
}

} // namespace engine
