#pragma once
// The actor fire renderer feature of the pipeline assets: adds its fire pass to every camera,
// every frame. Main thread only.

#include "engine/render/ScriptableRendererFeature.h"
#include "rendering/ActorFireDrawFirePass.h"

#include <memory>
#include <string>

namespace nolt {

class ActorFire final : public engine::ScriptableRendererFeature {
public:
    using DrawFirePass = ActorFireDrawFirePass;

    explicit ActorFire(std::string name = "ActorFire") : ScriptableRendererFeature(std::move(name)) {}

    std::shared_ptr<DrawFirePass> pass2;

    void Create() override { pass2 = std::make_shared<DrawFirePass>(); }
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;
};

} // namespace nolt
