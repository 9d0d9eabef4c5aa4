/*
 * Components write their slots in Update, features read them while passes are added, and the
 * end-of-context handler clears them, so a slot stays open only if it is opened again every frame.
 */
#include "rendering/FeatureToggle.h"

#include "engine/core/ResetSingleton.h"
#include "engine/render/RenderPipelineManager.h"

#include <stdexcept>
#include <string>

namespace nolt {

namespace {
constexpr std::size_t kSlots = 8;

// Empty until the first static call sets the slots up.
struct State {
    std::vector<bool> toggleOn;
    std::vector<engine::Handle<FeatureToggle>> toggleObjs;
};

State& state() {
    return engine::ResetState<State>();
}

// One handler object, so removing it before adding finds the same identity every time.
const engine::RenderPipelineManager::ContextEvent::Handler& endContextHandler() {
    static const engine::RenderPipelineManager::ContextEvent::Handler handler(&FeatureToggle::OnEndContextRendering);
    return handler;
}

std::size_t slot(FeatureToggle::Name name) {
    const auto value = static_cast<std::int32_t>(name);
    // The sign is tested before the cast, since -1 would become a huge index; 7 passes, 8 throws.
    if (value < 0 || static_cast<std::size_t>(value) >= kSlots) {
        throw std::out_of_range("FeatureToggle slot " + std::to_string(value) + " is outside 0..7");
    }
    return static_cast<std::size_t>(value);
}
} // namespace

void FeatureToggle::Update() {
    Open(enableName, this);
}

void FeatureToggle::Open(Name name, FeatureToggle* obj) {
    State& s = state();
    Init();
    // The check comes before both writes, so a bad name changes nothing. When two components share
    // a name, the last to update holds the slot.
    const std::size_t index = slot(name);
    s.toggleOn[index] = true;
    s.toggleObjs[index] = obj;
}

bool FeatureToggle::IsOpen(Name name) {
    Init();
    return state().toggleOn[slot(name)];
}

// None can come back while IsOpen is true, when the component was destroyed after opening the
// slot, so callers must test the pointer.
FeatureToggle* FeatureToggle::GetObj(Name name) {
    Init();
    return state().toggleObjs[slot(name)].get();
}

void FeatureToggle::FrameCleanup() {
    Init();
    State& s = state();
    for (std::size_t i = 0; i < kSlots; ++i) {
        s.toggleOn[i] = false;
        s.toggleObjs[i] = nullptr;
    }
}

void FeatureToggle::Init() {
    State& s = state();
    // An empty vector means not set up yet. After a reset it is empty again while the handler may
    // still be registered, hence the removal before adding.
    if (!s.toggleOn.empty()) {
        return;
    }
    s.toggleOn.assign(kSlots, false);
    s.toggleObjs.assign(kSlots, nullptr);
    auto& endContext = engine::RenderPipelineManager::endContextRendering();
    endContext.Remove(endContextHandler());
    endContext.Add(endContextHandler());
}

// Unlike IsOpen, this does not call Init, so the vector is empty until another call has set up the
// slots.
const std::vector<bool>& FeatureToggle::ToggleOn() {
    return state().toggleOn;
}

const std::vector<engine::Handle<FeatureToggle>>& FeatureToggle::FeatureToggleObjs() {
    return state().toggleObjs;
}

void FeatureToggle::OnEndContextRendering(engine::ScriptableRenderContext& /*context*/,
                                          std::span<engine::Camera* const> cameras) {
    for (const engine::Camera* camera : cameras) {
        // One non-Game camera keeps every slot open; null entries are skipped, and an empty list
        // clears the slots.
        if (camera && camera->cameraType != engine::CameraType::Game) {
            return;
        }
    }
    FrameCleanup();
}

} // namespace nolt
