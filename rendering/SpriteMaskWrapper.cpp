#include "rendering/SpriteMaskWrapper.h"

#include "engine/app/Debug.h"
#include "engine/render/SpriteMask.h"

namespace nolt {

void SpriteMaskWrapper::OnEnable() {
    apply();
}

void SpriteMaskWrapper::OnValidate() {
    if (material) {
        apply();
    }
}

void SpriteMaskWrapper::apply() {
    auto* mask = GetComponent<engine::SpriteMask>();
    if (!mask) {
        engine::Debug::LogError("SpriteMaskWrapper on \"" + gameObject()->name() + "\" has no sprite mask");
        return;
    }
    mask->SetSharedMaterial(material);
}

} // namespace nolt
