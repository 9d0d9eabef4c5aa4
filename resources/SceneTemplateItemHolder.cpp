#include "resources/SceneTemplateItemHolder.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "resources/SceneTemplateHolder.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* holder = object.AddComponent<SceneTemplateItemHolder>();
    engine::ComponentFields("SceneTemplateItemHolder", fields).Read("holderTag", holder->holderTag);
}

const bool registered = (engine::ComponentRegistry::RegisterBuiltin("SceneTemplateItemHolder", build), true);
} // namespace

void SceneTemplateItemHolder::Start() {
    const auto* current = SceneTemplateHolder::currentHolder();
    if (!current || current->holderTag != holderTag) {
        return;
    }
    LightMapInfo::Apply(lightMapRenderArr);
}

} // namespace nolt
