/*
 * Answers feature lookups from a per-renderer name map that is filled on the first request and
 * kept in resettable state.
 */
#include "rendering/ScriptableRendererExtension.h"

#include "engine/core/ResetSingleton.h"

#include <unordered_map>

namespace nolt {

namespace {
struct State {
    std::unordered_map<int, ScriptableRendererExtension::FeatureMap> s_renderFeatures;
};

ScriptableRendererExtension::FeatureMap readFeatures(const engine::ScriptableRenderer& renderer) {
    ScriptableRendererExtension::FeatureMap features;
    for (const auto& feature : renderer.rendererFeatures()) {
        if (feature) {
            // Null slots are skipped because the name is read from the feature itself.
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
    auto& s_renderFeatures = engine::ResetState<State>().s_renderFeatures;
    auto it = s_renderFeatures.find(renderer->GetInstanceID());
    // A renderer without features still gets an entry, an empty map, so its list is not read
    // again.
    if (it == s_renderFeatures.end()) {
        it = s_renderFeatures.emplace(renderer->GetInstanceID(), readFeatures(*renderer)).first;
    }
    // The map's transparent comparison lets the string_view be searched for without building a
    // string.
    const auto found = it->second.find(name);
    return found == it->second.end() ? nullptr : found->second.lock();
}

} // namespace nolt
