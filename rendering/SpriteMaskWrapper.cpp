/*
 * Puts the component's material on the sprite mask beside it, from either of two triggers that
 * share apply.
 */
#include "rendering/SpriteMaskWrapper.h"

#include "engine/app/Debug.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SpriteMask.h"

namespace nolt {

namespace {
// The material is an asset reference, which the game assigns.
const bool registered = (engine::ComponentRegistry::RegisterBuiltin(
                             "SpriteMaskWrapper",
                             [](engine::GameObject& object, const engine::ComponentRegistry::Fields& /*fields*/) {
                                 object.AddComponent<SpriteMaskWrapper>();
                             }),
                         true);
} // namespace

void SpriteMaskWrapper::OnEnable() {
    // Applied without a null check, unlike in OnValidate: enabling passes on an empty material as
    // well, while clearing the field in an edit leaves the mask as it was.
    apply();
}

void SpriteMaskWrapper::OnValidate() {
    if (material) {
        apply();
    }
}

void SpriteMaskWrapper::apply() {
    // Looked up on every call, so a mask added later is found the next time.
    auto* mask = GetComponent<engine::SpriteMask>();
    if (!mask) {
        engine::Debug::LogError("SpriteMaskWrapper on \"" + gameObject()->name() + "\" has no sprite mask");
        return;
    }
    mask->SetSharedMaterial(material);
}

} // namespace nolt
