/*
 * Manages a renderer's material slots and the shared list of enabled renderers. OnEnable and
 * OnDisable keep that list, which holds plain pointers, so a renderer must be disabled before it
 * is destroyed.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ResetSingleton.h"

#include <algorithm>

namespace engine {

namespace {
struct Registry {
    std::vector<Renderer*> enabled;
};

std::vector<Renderer*>& registry() {
    return ResetSingleton<Registry>().enabled;
}
} // namespace

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

// Replaces the first slot only, creating it if there is none.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(value));
    } else {
        sharedMaterials.front() = std::move(value);
    }
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (auto& slot : sharedMaterials) {
        // Empty slots stay empty and slots already holding an own copy are left alone. A material
        // assigned later is not in ownCopies, so the next call copies it too.
        if (!slot || std::find(ownCopies.begin(), ownCopies.end(), slot) != ownCopies.end()) {
            continue;
        }
        slot = std::make_shared<Material>(*slot, slot->name() + " (Instance)");
        ownCopies.push_back(slot);
    }
    return sharedMaterials;
}

std::shared_ptr<Material> Renderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own.front();
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return registry();
}

void Renderer::OnEnable() {
    auto& enabled = registry();
    // Guards against a second registration, which would list the renderer twice.
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) {
        enabled.push_back(this);
    }
}

void Renderer::OnDisable() {
    std::erase(registry(), this);
}

} // namespace engine
