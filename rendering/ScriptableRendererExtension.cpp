#include "rendering/ScriptableRendererExtension.h"

#include "engine/core/World.h"

namespace nolt {

namespace {
const bool resetRegistered = (engine::World::OnReset(&ScriptableRendererExtension::s_renderFeatures,
                                                     [] { ScriptableRendererExtension::s_renderFeatures.clear(); }),
                              true);

ScriptableRendererExtension::FeatureMap readFeatures(const engine::ScriptableRenderer& renderer) {
    ScriptableRendererExtension::FeatureMap features;
    for (const auto& feature : renderer.rendererFeatures()) {
        if (feature) {
            features.insert_or_assign(feature->name(), feature);
        }
    }
    return features;
}
} // namespace

std::shared_ptr<engine::ScriptableRendererFeature>
ScriptableRendererExtension::GetRendererFeature(const engine::ScriptableRenderer* renderer, std::string_view name) {
    if (!renderer) {
        return nullptr;
    }
    auto it = s_renderFeatures.find(renderer->GetInstanceID());
    if (it == s_renderFeatures.end()) {
        it = s_renderFeatures.emplace(renderer->GetInstanceID(), readFeatures(*renderer)).first;
    }
    const auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second.lock();
}

} // namespace nolt
