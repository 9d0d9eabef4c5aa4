/*
 * Drives a frame's rendering: it sorts the cameras, takes each through preparation, culling and
 * its renderer, and marks the steps in the command log. RenderFrame calls RenderContext, which
 * calls RenderSingleCamera for each camera, and a callback may enter the last one again. A stack
 * of camera names measures the nesting: its size selects the frame data and the level for
 * releasing temporaries, and its top names the camera being rendered. CameraScope pushes and pops
 * that stack, so early returns and exceptions leave it balanced.
 */
#include "engine/render/RenderPipelineManager.h"

#include "engine/app/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ResetSingleton.h"
#include "engine/render/AdditionalCameraData.h"
#include "engine/render/GraphicsCaps.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/InternedNames.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderCommandLog.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderingData.h"

#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {
struct State {
    RenderPipelineManager::ContextEvent beginContext;
    RenderPipelineManager::ContextEvent endContext;
    RenderPipelineManager::CameraEvent beginCamera;
    RenderPipelineManager::CameraEvent endCamera;
    std::vector<std::string_view> cameraNames;
    // One frame data per nesting level, kept so steady frames reuse their storage.
    std::vector<std::unique_ptr<RenderingData>> dataByLevel;
    // RenderFrame passes a span over this list to the context events and the camera loop, so it
    // must not change size while a frame renders.
    std::vector<Camera*> frameCameras;
};

State& state() {
    return ResetSingleton<State>();
}

// Levels count from 1, so level 2 uses slot 1. The entries are held by pointer, so a nested camera
// that grows the list leaves the outer camera's reference valid.
RenderingData& dataAt(int level) {
    auto& levels = state().dataByLevel;
    while (static_cast<int>(levels.size()) < level) {
        levels.push_back(std::make_unique<RenderingData>());
    }
    return *levels[static_cast<std::size_t>(level - 1)];
}

// The range check comes first because shifting by 32 or more is undefined, and the unsigned cast
// keeps the sign bit, layer 31, an ordinary bit. Mask 5 includes layers 0 and 2 but not 1.
bool inMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

// Fills data from the camera, its optional settings component and the asset. The object is reused
// from frame to frame, so the fields taken from the settings are reset when there is no component;
// otherwise they would keep the values of an earlier camera at this level.
void prepare(Camera& camera, RenderPipelineAsset& asset, CameraData& data) {
    auto* settings = camera.GetComponent<AdditionalCameraData>();
    // Once as the camera's data preparation starts, once more as its settings are applied.
    if (settings) {
        settings->OnPrepareRender();
    }
    data.camera = &camera;
    data.additionalData = settings;
    data.standardPass = nullptr;
    if (settings) {
        // Called before the fields below are read, so any change it makes to them counts in this
        // rendering.
        settings->OnPrepareRender();
        data.postProcessEnabled = settings->renderPostProcessing;
        data.requiresDepthTexture = settings->requiresDepthTexture;
        data.requiresOpaqueTexture = settings->requiresColorTexture;
        data.standardPass = &settings->standardPass;
    } else {
        data.postProcessEnabled = data.requiresDepthTexture = data.requiresOpaqueTexture = false;
    }
    // Without settings the index is -1, which picks the default renderer without a warning.
    data.renderer = &asset.GetRenderer(settings ? settings->rendererIndex() : -1);
    data.cameraType = camera.cameraType;
    data.targetTexture = camera.activeTargetTexture();
    data.pixelRect = camera.pixelRect();
    // Rounded to the nearest pixel: a width of 0.4 becomes 0, and RenderSingleCamera then draws
    // nothing.
    data.pixelWidth = static_cast<int>(std::lround(data.pixelRect.width));
    data.pixelHeight = static_cast<int>(std::lround(data.pixelRect.height));
    data.aspectRatio = camera.aspect();
    data.viewMatrix = camera.worldToCameraMatrix();
    data.projectionMatrix = camera.projectionMatrix();
    data.isHdrEnabled = camera.allowHDR && asset.supportsHDR;
    auto& desc = data.cameraTargetDescriptor;
    desc = RenderTextureDescriptor(
        data.pixelWidth, data.pixelHeight,
        GraphicsCaps::GetGraphicsFormat(data.isHdrEnabled ? DefaultFormat::HDR : DefaultFormat::LDR), 32);
    // Camera and asset must both allow multisampling: an asset count of 4 gives 4, or 1 if the
    // camera refuses it. Asset counts of 1 or less also give 1.
    desc.msaaSamples = camera.allowMSAA && asset.msaaSampleCount > 1 ? asset.msaaSampleCount : 1;
}

// Visibility is decided by layer alone, with no test against the view volume. The results keep the
// order of the enabled renderers.
void cull(const Camera& camera, CullingResults& results) {
    results.visibleRenderers.clear();
    for (Renderer* renderer : Renderer::enabledRenderers()) {
        if (inMask(camera.cullingMask, renderer->gameObject()->layer)) {
            results.visibleRenderers.push_back(renderer);
        }
    }
}

// Must run after prepare, whose results it copies, and inside a CameraScope, which supplies the
// camera name.
void logBegin(const CameraData& data) {
    auto& mark = RenderCommandLog::Append(RenderCommandType::BeginCamera);
    mark.camera = RenderPipelineManager::currentCameraName();
    mark.target = data.targetTexture ? RenderTargetIdentifier(data.targetTexture)
                                     : RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget);
    mark.targetName = mark.target.DisplayName();
    mark.viewport = data.pixelRect;
    mark.view = data.viewMatrix;
    mark.projection = data.projectionMatrix;
    mark.state = {RenderSettings::fog(), RenderSettings::invertCulling(), QualitySettings::maximumLODLevel(),
                  QualitySettings::lodBias()};
}

// Takes back what was left bound at this level or deeper, so no temporary outlives its camera.
void releaseLeft(int level, const Camera* owner) {
    for (const int nameId : RenderTexturePool::ReleaseFrom(level)) {
        auto& mark = RenderCommandLog::Append(RenderCommandType::LeakedTemporaryRT);
        mark.camera = RenderPipelineManager::currentCameraName();
        mark.nameId = nameId;
        mark.name = InternedNames::Name(nameId);
        mark.target = nameId;
        mark.targetName = mark.name;
        const std::string end =
            owner ? "camera \"" + owner->gameObject()->name() + "\"" : std::string("the frame's rendering");
        Debug::LogWarning("Temporary render texture \"" + std::string(mark.name) + "\" was still held at the end of " +
                          end + "; released");
    }
}

} // namespace

// One camera's rendering: makes it current at the next nesting level and, however the rendering
// ends, takes back its temporaries, marks the end of a camera that began and restores the camera
// it interrupted.
class RenderPipelineManager::CameraScope {
public:
    explicit CameraScope(Camera* rendered) : camera(rendered), previous(Camera::current()) {
        state().cameraNames.push_back(InternedNames::Intern(camera->gameObject()->name()));
        // Read after the push, so an outermost camera gets level 1 and a camera rendered inside it
        // level 2.
        level = RenderPipelineManager::renderLevel();
        RenderPipelineManager::SetCurrentCamera(camera);
    }
    ~CameraScope() {
        // The release and the end mark both read the current camera's name, so they must come
        // before the pop.
        releaseLeft(level, camera);
        if (begun) {
            RenderCommandLog::Append(RenderCommandType::EndCamera).camera = RenderPipelineManager::currentCameraName();
        }
        RenderPipelineManager::SetCurrentCamera(previous);
        state().cameraNames.pop_back();
    }
    CameraScope(const CameraScope&) = delete;
    CameraScope& operator=(const CameraScope&) = delete;

    Camera* const camera;
    Camera* const previous;
    int level = 0;
    bool begun = false;
};

RenderPipelineManager::ContextEvent& RenderPipelineManager::beginContextRendering() {
    return state().beginContext;
}

RenderPipelineManager::ContextEvent& RenderPipelineManager::endContextRendering() {
    return state().endContext;
}

RenderPipelineManager::CameraEvent& RenderPipelineManager::beginCameraRendering() {
    return state().beginCamera;
}

RenderPipelineManager::CameraEvent& RenderPipelineManager::endCameraRendering() {
    return state().endCamera;
}

void RenderPipelineManager::RenderFrame() {
    // Emptied before the pipeline check, so a frame without a pipeline does not show the previous
    // frame's commands.
    RenderCommandLog::Clear();
    if (!GraphicsSettings::currentRenderPipeline()) {
        return;
    }
    auto& cameras = state().frameCameras;
    // Works on its own list, so a camera enabled by a callback during rendering waits for the next
    // frame.
    cameras = Camera::allCameras();
    // Insertion sort keeps equal depths in enable order.
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        std::size_t j = i;
        // Greater depths shift one place right until the camera fits: depths 2, 0, 1 become 0, 2,
        // 1 and then 0, 1, 2.
        for (; j > 0 && cameras[j - 1]->depth > camera->depth; --j) {
            cameras[j] = cameras[j - 1];
        }
        cameras[j] = camera;
    }
    RenderContext(cameras);
    // Level 0 takes whatever is still bound, including what a context event handler bound outside
    // any camera.
    releaseLeft(0, nullptr);
}

void RenderPipelineManager::RenderContext(std::span<Camera* const> cameras) {
    if (!GraphicsSettings::currentRenderPipeline()) {
        return;
    }
    ScriptableRenderContext context;
    auto& engine = Engine::Instance();
    struct Job {
        ScriptableRenderContext& context;
        std::span<Camera* const> cameras;
        Camera* camera;
    } job{context, cameras, nullptr};
    engine.RunGuarded("beginContextRendering", [&job] { state().beginContext.Invoke(job.context, job.cameras); });
    for (Camera* camera : cameras) {
        job.camera = camera;
        // Each camera has a guarded call of its own instead of one around the loop, so a failure
        // caught there ends only that camera's rendering.
        engine.RunGuarded("camera rendering", [&job] { RenderSingleCamera(job.context, job.camera); });
    }
    engine.RunGuarded("endContextRendering", [&job] { state().endContext.Invoke(job.context, job.cameras); });
}

void RenderPipelineManager::RenderSingleCamera(ScriptableRenderContext& context, Camera* camera) {
    // Read once, so a callback that switches pipelines does not change the asset in the middle of
    // this camera.
    const auto asset = GraphicsSettings::currentRenderPipeline();
    if (!camera || camera->IsDestroyed() || !asset) {
        return;
    }
    CameraScope scope(camera);
    // Comes before prepare, so a handler can still change camera settings that this rendering will
    // use.
    state().beginCamera.Invoke(context, camera);
    // Chosen by level, so a camera rendered from one of this camera's callbacks fills its own data
    // and leaves this one alone.
    RenderingData& data = dataAt(scope.level);
    prepare(*camera, *asset, data.cameraData);
    // A viewport of no pixels fails culling, as in an engine: nothing is drawn or recorded, and no
    // pass is asked for a target of that size. Only preparation settles the viewport and target.
    if (data.cameraData.pixelWidth < 1 || data.cameraData.pixelHeight < 1) {
        state().endCamera.Invoke(context, camera);
        return;
    }
    logBegin(data.cameraData);
    // Set only once the begin mark is logged, so the scope's destructor writes an end mark only
    // for a camera that has a begin mark.
    scope.begun = true;
    // Done before the renderer is called, because gathering, setup and execution are all handed
    // these results in data.
    cull(*camera, data.cullResults);
    ScriptableRenderer& renderer = *data.cameraData.renderer;
    renderer.Clear(data.cameraData);
    renderer.AddRenderPasses(data);
    renderer.Setup(context, data);
    renderer.Execute(context, data);
    // Submitted while the scope is still open, so this camera is current during the submit, and
    // before the end event, so handlers run after it.
    context.Submit();
    state().endCamera.Invoke(context, camera);
}

void RenderPipelineManager::SetCurrentCamera(Camera* camera) {
    Camera::SetCurrent(camera);
}

// Counts the open CameraScopes, so it is 0 between cameras and in the context events of an
// outermost context.
int RenderPipelineManager::renderLevel() {
    return static_cast<int>(state().cameraNames.size());
}

std::string_view RenderPipelineManager::currentCameraName() {
    const auto& names = state().cameraNames;
    // The stack holds views of interned names, so the returned view stays valid after the camera's
    // entry is popped.
    return names.empty() ? std::string_view() : names.back();
}

} // namespace engine
