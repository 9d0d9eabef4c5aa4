#pragma once
// A render pipeline asset: the settings object that selects and configures the render pipeline.
// The recording backend only needs its identity and name here.

#include <string>

namespace engine {

class RenderPipelineAsset {
public:
    explicit RenderPipelineAsset(std::string name) : assetName(std::move(name)) {}
    virtual ~RenderPipelineAsset() = default;

    [[nodiscard]] const std::string& name() const { return assetName; }

private:
    std::string assetName;
};

} // namespace engine
