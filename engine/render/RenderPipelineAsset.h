#pragma once
// A render pipeline asset: the settings object that selects and configures the pipeline, with the
// renderers cameras pick by index and the pipeline-wide switches. An asset without renderers makes
// a default one on first use. Main thread only.

#include "engine/render/ScriptableRenderer.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class RenderPipelineAsset {
public:
    explicit RenderPipelineAsset(std::string name) : assetName(std::move(name)) {}
    virtual ~RenderPipelineAsset() = default;

    [[nodiscard]] const std::string& name() const { return assetName; }

    bool supportsDynamicBatching = false;
    bool supportsHDR = true;
    int msaaSampleCount = 1;
    int defaultRendererIndex = 0;

    void AddRenderer(std::shared_ptr<ScriptableRenderer> renderer);
    [[nodiscard]] std::span<const std::shared_ptr<ScriptableRenderer>> renderers() const { return rendererList; }
    // Index -1 is the default renderer; an index without a renderer warns and falls back to it.
    [[nodiscard]] ScriptableRenderer& GetRenderer(int index);

private:
    std::string assetName;
    std::vector<std::shared_ptr<ScriptableRenderer>> rendererList;
};

} // namespace engine
