#pragma once
// Finds a renderer's feature by name. A renderer's list is read once, at its first lookup, into a
// name map (a later feature of a name replaces an earlier one); features added afterwards are not
// found. The cache is keyed by the renderer's instance id, which is never reused, and holds the
// features weakly, so it keeps nothing alive and a freed feature reads as none. Main thread only;
// a fresh world empties the cache.

#include "engine/render/ScriptableRenderer.h"
#include "engine/render/ScriptableRendererFeature.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace nolt {

class ScriptableRendererExtension {
public:
    using FeatureMap = std::map<std::string, std::weak_ptr<engine::ScriptableRendererFeature>, std::less<>>;

    // None for a null renderer or a name it did not have at its first lookup.
    [[nodiscard]] static std::shared_ptr<engine::ScriptableRendererFeature>
    GetRendererFeature(const engine::ScriptableRenderer* renderer, std::string_view name);
};

} // namespace nolt
