#pragma once
// Numbers an actor for the fire shaders and turns it toward every camera that sees its layer.
// Enabled holders take the first free slot of the process-wide list (or their own, if they still
// sit in it) and the index slot + 1; disabling empties the slot but never shrinks the list, so
// other holders keep their numbers. While the game plays, the index goes to "_ActorFireIndex" on
// each listed renderer and on the object's own mesh renderer (missing: one error). Slots and
// renderers are weak. Main thread only; a fresh world empties the list.

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScriptableRenderContext.h"

#include <vector>

namespace nolt {

class ActorFireHolder final : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Renderer>> renderers;

    [[nodiscard]] int index() const { return _index; }
    void SetIndex(int value);

    static void AddHoler(ActorFireHolder* holder);
    static void RemoveHoler(ActorFireHolder* holder);
    [[nodiscard]] static std::vector<engine::Handle<ActorFireHolder>>& hoderList();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void onCamRender(engine::ScriptableRenderContext& context, engine::Camera* camera);
    void leave();

    int _index = 1;
    bool subscribed = false;
};

} // namespace nolt
