/*
 * Gives holders a number from their place in a shared list and writes it into their materials.
 * OnEnable takes a slot and subscribes to the camera event; OnDisable and OnDestroy both go
 * through leave, which gives them up again. In between, onCamRender turns the object as each
 * camera starts to render.
 */
#include "rendering/ActorFireHolder.h"

#include "engine/app/Application.h"
#include "engine/app/Debug.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ResetSingleton.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipelineManager.h"

namespace nolt {

namespace {
// The renderers are scene references, which the game assigns.
const bool registered = (engine::ComponentRegistry::RegisterBuiltin(
                             "ActorFireHolder",
                             [](engine::GameObject& object, const engine::ComponentRegistry::Fields& /*fields*/) {
                                 object.AddComponent<ActorFireHolder>();
                             }),
                         true);

struct HolderList {
    std::vector<engine::Handle<ActorFireHolder>> slots;
};

void setIndexOn(engine::Renderer& renderer, int value) {
    if (const auto material = renderer.material()) {
        material->SetFloat("_ActorFireIndex", static_cast<float>(value));
    }
}
} // namespace

std::vector<engine::Handle<ActorFireHolder>>& ActorFireHolder::hoderList() {
    return engine::ResetSingleton<HolderList>().slots;
}

void ActorFireHolder::AddHoler(ActorFireHolder* holder) {
    if (!holder) {
        return;
    }
    auto& list = hoderList();
    for (std::size_t slot = 0; slot < list.size(); ++slot) {
        // A handle whose holder is gone counts as free. With the slots A, empty, C, a new holder
        // takes slot 1 and gets index 2, while C keeps 3.
        if (!list[slot] || list[slot] == holder) {
            list[slot] = holder;
            holder->SetIndex(static_cast<int>(slot) + 1);
            return;
        }
    }
    list.emplace_back(holder);
    // The size after appending equals the new slot plus one, the same numbering as in the loop:
    // the first holder gets 1.
    holder->SetIndex(static_cast<int>(list.size()));
}

// Empties the slot instead of erasing it, because erasing would shift later holders away from the
// slots their indices came from. A holder that is not in the list changes nothing, so OnDestroy
// may follow OnDisable.
void ActorFireHolder::RemoveHoler(ActorFireHolder* holder) {
    auto& list = hoderList();
    for (auto& slot : list) {
        if (slot == holder) {
            slot = nullptr;
            return;
        }
    }
}

void ActorFireHolder::SetIndex(int value) {
    _index = value;
    // Outside play mode the index is remembered but no material is touched.
    if (!engine::Application::isPlaying()) {
        return;
    }
    for (const auto& renderer : renderers) {
        if (auto* r = renderer.get()) {
            setIndexOn(*r, value);
        }
    }
    auto* own = GetComponent<engine::MeshRenderer>();
    if (!own) {
        engine::Debug::LogError("ActorFireHolder on \"" + gameObject()->name() + "\" has no mesh renderer");
        return;
    }
    setIndexOn(*own, value);
}

void ActorFireHolder::OnEnable() {
    AddHoler(this);
    // Guards against adding the handler twice if the holder is enabled again while still
    // subscribed.
    if (!subscribed) {
        engine::RenderPipelineManager::beginCameraRendering().Add(
            engine::RenderPipelineManager::CameraEvent::Handler::Bind(this, &ActorFireHolder::onCamRender));
        subscribed = true;
    }
}

void ActorFireHolder::OnDisable() {
    leave();
}

void ActorFireHolder::OnDestroy() {
    leave();
}

void ActorFireHolder::leave() {
    RemoveHoler(this);
    if (subscribed) {
        // Binds the same object and method as in OnEnable, so that the event can match the handler
        // to remove.
        engine::RenderPipelineManager::beginCameraRendering().Remove(
            engine::RenderPipelineManager::CameraEvent::Handler::Bind(this, &ActorFireHolder::onCamRender));
        subscribed = false;
    }
}

void ActorFireHolder::onCamRender(engine::ScriptableRenderContext& /*context*/, engine::Camera* camera) {
    // The layer number selects one mask bit: layer 3 tests the value 8. Cameras without that bit
    // leave the rotation alone.
    if (!camera || (camera->cullingMask & (1 << gameObject()->layer)) == 0) {
        return;
    }
    // Copies the camera's rotation rather than aiming at its position, so the object stays
    // parallel to the view plane. With several cameras, each one overwrites the rotation set for
    // the one before.
    transform()->SetRotation(camera->transform()->rotation());
}

} // namespace nolt
