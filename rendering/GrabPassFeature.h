#pragma once
// The grab renderer feature of the pipeline assets: while the Grab feature slot is open it adds
// its grab pass, so game shaders can sample the camera image under the grabbed texture's name;
// while it is closed no grabbed texture exists and those shaders see the engine's default. Main
// thread only.

#include "engine/render/RenderPassEvent.h"
#include "engine/render/ScriptableRendererFeature.h"
#include "rendering/GrabPass.h"

#include <memory>
#include <string>

namespace nolt {

class GrabPassFeature final : public engine::ScriptableRendererFeature {
public:
    using GrabPass = nolt::GrabPass;
    static constexpr const char* DefaultGrabbedTextureName = "_GrabbedTexture";

    explicit GrabPassFeature(std::string name = "GrabPassFeature") : ScriptableRendererFeature(std::move(name)) {}

    engine::RenderPassEvent timing = engine::RenderPassEvent::AfterRenderingTransparents;
    std::string _grabbedTextureName = DefaultGrabbedTextureName;
    std::shared_ptr<GrabPass> pass;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;
};

} // namespace nolt
