/*
 * Fills a pipeline asset's renderer list and turns a camera's index into a renderer that exists,
 * making one when the list is empty.
 */
#include "engine/render/RenderPipelineAsset.h"

#include "engine/app/Debug.h"

namespace engine {

void RenderPipelineAsset::AddRenderer(std::shared_ptr<ScriptableRenderer> renderer) {
    // Null is dropped here because GetRenderer dereferences its entries unchecked.
    if (renderer) {
        rendererList.push_back(std::move(renderer));
    }
}

ScriptableRenderer& RenderPipelineAsset::GetRenderer(int index) {
    if (rendererList.empty()) {
        rendererList.push_back(std::make_shared<ScriptableRenderer>());
    }
    const int count = static_cast<int>(rendererList.size());
    if (index >= 0 && index < count) {
        return *rendererList[static_cast<std::size_t>(index)];
    }
    if (index != -1) {
        Debug::LogWarning("Renderer at index " + std::to_string(index) +
                          " is missing, falling back to Default Renderer");
    }
    // The default index is a public field, so it is range-checked too: with two renderers and a
    // default of 5, index 7 warns and yields renderer 0.
    const int fallback = defaultRendererIndex >= 0 && defaultRendererIndex < count ? defaultRendererIndex : 0;
    return *rendererList[static_cast<std::size_t>(fallback)];
}

} // namespace engine
