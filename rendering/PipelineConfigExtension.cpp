/*
 * Chooses the target a game camera draws into, from settings in one shared State that the
 * accessors hand out by reference. The preparation hook copies the sync camera's view, leaves
 * alone cameras that are absent, inactive or not of the Game type, and then sends a final camera
 * to the screen or routes the others. The game's callback runs last, so it can override both the
 * routing and the post-processing choice.
 */
#include "rendering/PipelineConfigExtension.h"

#include "engine/core/ResetSingleton.h"
#include "engine/render/Camera.h"

namespace nolt {

namespace {
struct State {
    bool UseScreenAgentRT = false;
    std::shared_ptr<engine::RenderTexture> ScreenAgentRT;
    PipelineConfigExtension::Quality quality = PipelineConfigExtension::Quality::High;
    std::function<void(engine::AdditionalCameraData&)> CameraDataUpdateAct;
};

State& state() {
    return engine::ResetState<State>();
}

// The comma expression assigns the hook during static initialisation and yields true; the constant
// exists so that the assignment runs.
const bool hookInstalled =
    (engine::AdditionalCameraData::prepareRenderHook() = &PipelineConfigExtension::OnPrepareRender, true);

void copyFromSync(const engine::Camera& sync, engine::Camera& own) {
    own.fieldOfView = sync.fieldOfView;
    own.SetAspect(sync.aspect());
    own.orthographic = sync.orthographic;
    own.nearClipPlane = sync.nearClipPlane;
    own.farClipPlane = sync.farClipPlane;
    own.rect = sync.rect;
    // The enabled flag is copied too, so a disabled sync camera makes OnPrepareRender stop at its
    // activity check.
    own.SetEnabled(sync.enabled());
}

// A camera with a live texture of its own keeps it either way: only an empty target takes the
// agent, and only a target equal to the agent is cleared. A repeated call in the same frame
// therefore changes nothing more.
void route(engine::Camera& camera) {
    State& s = state();
    // A destroyed texture (the agent of an earlier resolution) is none, so the camera takes the new agent.
    if (!camera.activeTargetTexture()) {
        camera.targetTexture = nullptr;
    }
    const auto& agent = s.ScreenAgentRT;
    if (s.UseScreenAgentRT) {
        if (!camera.targetTexture) {
            camera.targetTexture = agent;
        }
    } else if (camera.targetTexture && camera.targetTexture == agent) {
        camera.targetTexture = nullptr;
    }
}
} // namespace

bool& PipelineConfigExtension::UseScreenAgentRT() {
    return state().UseScreenAgentRT;
}
std::shared_ptr<engine::RenderTexture>& PipelineConfigExtension::ScreenAgentRT() {
    return state().ScreenAgentRT;
}
PipelineConfigExtension::Quality& PipelineConfigExtension::quality() {
    return state().quality;
}
std::function<void(engine::AdditionalCameraData&)>& PipelineConfigExtension::CameraDataUpdateAct() {
    return state().CameraDataUpdateAct;
}

void PipelineConfigExtension::OnPrepareRender(engine::AdditionalCameraData& data) {
    engine::Camera* own = data.camera();
    if (const engine::Camera* sync = data.m_SyncCamera.get(); sync && own) {
        copyFromSync(*sync, *own);
    }
    if (!own || !own->isActiveAndEnabled() || own->cameraType != engine::CameraType::Game) {
        return;
    }
    // Final cameras leave here, so they keep their post-processing flag and the callback does not
    // run for them.
    if (data.m_IsFinalCamera) {
        own->targetTexture = nullptr;
        return;
    }
    route(*own);
    data.renderPostProcessing = false;
    if (const auto& act = state().CameraDataUpdateAct) {
        act(data);
    }
}

} // namespace nolt
