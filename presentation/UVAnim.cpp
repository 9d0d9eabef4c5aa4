/*
 * Computes the texture offset afresh from the game clock each frame, so components with equal
 * speeds stay in step whenever they were started. Start fetches the material that Update writes
 * to.
 */
#include "presentation/UVAnim.h"

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureTiling.h"

namespace nolt {

namespace {
void build(engine::GameObject& object, const engine::ComponentRegistry::Fields& fields) {
    auto* c = object.AddComponent<UVAnim>();
    const engine::ComponentFields read("UVAnim", fields);
    read.Read("scrollSpeed_X", c->scrollSpeed_X);
    read.Read("scrollSpeed_Y", c->scrollSpeed_Y);
}

// The comma expression performs the registration during static initialisation, then yields true
// for the constant.
const bool registered = (engine::ComponentRegistry::RegisterBuiltin("UVAnim", build), true);
} // namespace

void UVAnim::Start() {
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        mat = renderer->material();
    }
}

void UVAnim::Update() {
    if (!mat) {
        return;
    }
    const float t = engine::Time::time();
    // At t = 10 the default speeds give (5, 5); the value is not wrapped into 0..1.
    vec2 = {t * scrollSpeed_X, t * scrollSpeed_Y};
    engine::TextureTiling::SetTextureOffset(*mat, engine::TextureTiling::kMainTexture, vec2);
}

} // namespace nolt
