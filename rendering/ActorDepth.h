#pragma once
// The actor depth renderer feature of the pipeline assets: adds its pass to every camera, every
// frame. Main thread only.

#include "engine/render/ScriptableRendererFeature.h"
#include "rendering/ActorDepthPass.h"

#include <memory>
#include <string>

namespace nolt {

class ActorDepth final : public engine::ScriptableRendererFeature {
public:
    using Pass = ActorDepthPass;

    explicit ActorDepth(std::string name = "ActorDepth") : ScriptableRendererFeature(std::move(name)) {}

    std::shared_ptr<Pass> pass;

    void Create() override { pass = std::make_shared<Pass>(); }
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;
};

} // namespace nolt
