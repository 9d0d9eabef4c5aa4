/*
 * Each LateUpdate copies the followed transform's position and facing onto org, then may override
 * the height to hide it. ScaleEdge is one shared value, so a change through its reference affects
 * every instance.
 */
#include "presentation/BindTransform.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/ResetSingleton.h"
#include "engine/math/Quaternion.h"

#include <cmath>

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* c = object.AddComponent<BindTransform>();
    const engine::ComponentFields read("BindTransform", fields);
    read.Read("position", c->position);
    read.Read("forward", c->forward);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("BindTransform", build), true);

struct State {
    float ScaleEdge = 0.3f;
};
} // namespace

float& BindTransform::ScaleEdge() {
    return engine::ResetState<State>().ScaleEdge;
}

void BindTransform::LateUpdate() {
    auto* followed = relate.get();
    auto* reference = root.get();
    if (!followed || !reference) {
        // Removes this component only; the object carrying it stays.
        engine::Object::Destroy(this);
        return;
    }
    auto* moved = org.get();
    if (!moved) {
        return;
    }
    if (position) {
        moved->SetPosition(followed->position());
    }
    if (forward) {
        moved->SetRotation(engine::Quaternion::LookRotation(followed->forward()));
    }
    const float r = reference->lossyScale().x;
    // The near-zero test comes first and keeps the division from running on a tiny r. With r = 1
    // and the edge at 0.3, a followed scale of 0.2 hides org and 0.5 does not.
    if (std::abs(r) < 0.01f || followed->lossyScale().x / r < ScaleEdge()) {
        // Only y changes; with position on, the copy above lifts org again on the next pass.
        auto at = moved->position();
        at.y = kHiddenY;
        moved->SetPosition(at);
    }
}

} // namespace nolt
