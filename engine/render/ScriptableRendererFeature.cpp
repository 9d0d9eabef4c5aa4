/*
 * Takes a new feature's instance id from the same source that renderers use.
 */
#include "engine/render/ScriptableRendererFeature.h"

#include "engine/render/RenderInstanceIds.h"

namespace engine {

ScriptableRendererFeature::ScriptableRendererFeature(std::string name)
    : featureName(std::move(name)), instanceId(RenderInstanceIds::Next()) {}

} // namespace engine
