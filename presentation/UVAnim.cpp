#include "presentation/UVAnim.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureTiling.h"

namespace nolt {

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
    vec2 = {t * scrollSpeed_X, t * scrollSpeed_Y};
    engine::TextureTiling::SetTextureOffset(*mat, engine::TextureTiling::kMainTexture, vec2);
}

} // namespace nolt
