#pragma once
// A component that draws its object with materials. sharedMaterials are the materials as assigned
// (shared with whoever else uses them); materials() gives the renderer its own copies on first use
// and from then on those copies are what it draws with. Enabled renderers register themselves for
// culling. Main thread only.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Renderer : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    std::uint32_t renderingLayerMask = 1;
    // Index into LightmapSettings::lightmaps(), -1 for none; scale x, y and offset x, y of the
    // renderer's part of its light map.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    [[nodiscard]] std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // Own copies named "<name> (Instance)", made once per slot.
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& materials();
    // The first own copy, or null when the renderer has no material.
    [[nodiscard]] std::shared_ptr<Material> material();

    // Enabled renderers in the order they were enabled.
    [[nodiscard]] static const std::vector<Renderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Held so a freed copy's address can never pass for one of ours.
    std::vector<std::shared_ptr<const Material>> ownCopies;
};

} // namespace engine
